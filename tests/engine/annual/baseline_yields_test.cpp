#include "engine/annual/baseline_yields.hpp"

#include "engine/annual/cash_flow_schedule.hpp"
#include "support/print_terms.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <optional>

namespace zembranox::engine {
namespace {

using engine::LoanTerms;

struct BaselineCase {
    LoanTerms terms;
    std::optional<double> noPrepay;     // empty: its bisection runs out of its limits
    std::optional<double> twoPayments;  // read only when noPrepay is found
};

void PrintTo(const BaselineCase& c, std::ostream* out) { *out << c.terms; }

class BaselineYields : public ::testing::TestWithParam<BaselineCase> {};

// The yields of the worked examples in docs/program.md.
TEST_P(BaselineYields, MatchTheWorkedExamples) {
    const BaselineCase& c = GetParam();
    const double payment = levelPayment(c.terms.principalBalance, monthlyRate(c.terms.statedRate),
                                        c.terms.remainingMonths);
    EXPECT_EQ(yieldNoPrepay(c.terms, payment), c.noPrepay);
    if (c.noPrepay) {
        EXPECT_EQ(yieldTwoPayments(c.terms), c.twoPayments);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loans, BaselineYields,
    ::testing::Values(
        // A discount purchase.
        BaselineCase{{100000, 9.5f, 360, 12.37f, 90000}, 10.76, 142.57},
        // A premium above what the two payments bring in: that bisection sinks to a
        // rate of zero and converges before its next limit test.
        BaselineCase{{100000, 9.5f, 300, 8.37f, 105000}, 8.90, 0.00},
        // The price exceeds all sixty payments: the test at the sixteenth pass
        // finds a rate of about 3.05e-06.
        BaselineCase{{100000, 9.5f, 60, 5.0f, 130000}, std::nullopt, std::nullopt},
        // So low a price that the two-payment rate passes 1.99 by the eighth pass.
        BaselineCase{{100000, 9.5f, 360, 10.0f, 20000}, 50.45, std::nullopt}));

TEST(BaselineYields, TwoPaymentStreamUsesWidenedSingleFactors) {
    // Priced at the eighth midpoint, a monthly rate of 1/128 (9.375 a year), the
    // bisection stops there and rounds the half up to 9.38. The price is the
    // stream's value at that rate with 0.99 and 0.01 as widened singles; with the
    // double factors the stream is worth some $9.70 less there, the bisection
    // passes below 1/128 and ends at 9.37.
    const double principal = 1e9;
    const double r = 0.007916666567325592;
    const double first = principal * 0.9900000095367432 + r * principal;
    const double second = r * principal * 0.009999999776482582 + principal * 0.009999999776482582;
    const double i = 1.0 / 128.0;
    const double value = first / (i + 1.0) + second / ((1.0 + i) * (1.0 + i));
    const double price = std::floor(value * 100.0 + 0.5) / 100.0;
    EXPECT_EQ(yieldTwoPayments({principal, 9.5f, 360, 10.0f, price}), 9.38) << std::setprecision(17) << price;
}

struct AttainabilityCase {
    LoanTerms terms;
    double noPrepay;
    double twoPayments;
    bool attainable;
};

TEST(BaselineYields, RequiredYieldMustLieStrictlyBetween) {
    const AttainabilityCase cases[] = {
        {{100000, 9.5f, 360, 10.5f, 90000}, 10.76, 142.57, false},
        {{100000, 9.5f, 360, 12.37f, 90000}, 10.76, 142.57, true},
        // 10.76 as a single is 10.760000228881836, above the double 10.76.
        {{100000, 9.5f, 360, 10.76f, 90000}, 10.76, 142.57, true},
        {{100000, 9.5f, 300, 8.37f, 105000}, 8.90, 0.00, true},
        // 8.9 as a single is 8.899999618530273, below the double 8.90.
        {{100000, 9.5f, 300, 8.9f, 105000}, 8.90, 0.00, true},
        {{100000, 9.5f, 300, 8.95f, 105000}, 8.90, 0.00, false},
        // Equal to a bound is outside, at either end.
        {{100000, 9.5f, 300, 8.5f, 105000}, 8.50, 0.00, false},
        {{100000, 9.5f, 360, 12.5f, 90000}, 10.76, 12.50, false},
    };
    for (const AttainabilityCase& c : cases) {
        EXPECT_EQ(yieldAttainable(c.terms, c.noPrepay, c.twoPayments), c.attainable) << c.terms;
    }
}

}  // namespace
}  // namespace zembranox::engine

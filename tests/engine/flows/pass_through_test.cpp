#include "engine/flows/pass_through.hpp"

#include "engine/common/printed.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zembranox::engine {
namespace {

CashFlows flowsOf(const PoolTerms& terms, const Speed& speed) {
    CashFlows flows;
    passThroughFlows(flows, terms, *speedModel(speed));
    return flows;
}

// The market's first-month example: a new 9.0 % pass-through of 9.5 % loans
// over 360 months, per unit of face, whose first-month prepayment is 150 PSA's.
TEST(PassThrough, FirstMonthOfANewPoolAt150Psa) {
    const CashFlows flows = flowsOf({1.0, 9.5, 9.0, 360, 0}, {SpeedUnit::psa, 150.0, {}});
    const CashFlowMonth& m = flows.month(1);
    struct Row {
        const char* what;
        double figure;
        double printedFigure;
    };
    const Row rows[] = {
        {"scheduled amortisation", m.scheduled, 0.00049188},
        {"unscheduled prepayment", m.prepaid, 0.00025022},
        {"gross interest", m.interest + m.servicing, 0.00791667},
        {"servicing", m.servicing, 0.00041667},
        {"pass-through principal", m.principal, 0.00074210},
        {"pass-through interest", m.interest, 0.00750000},
        {"pass-through cash flow", m.cashFlow, 0.00824210},
    };
    for (const Row& row : rows) EXPECT_EQ(printed(row.figure, 8), row.printedFigure) << row.what << ' ' << row.figure;
}

// The market's factor example: a Ginnie I 9.0 % of 9.5 % loans at its
// factor 0.85150625 with 344 months left, in MONTH 17. Its month's schedule
// amortises 0.00047916 to 0.85102709, and at the printed 0.435270 SMM it
// falls to the next printed factor, 0.84732282.
TEST(PassThrough, AMonthOfTheFactorExample) {
    const CashFlows flows = flowsOf({0.85150625, 9.5, 9.0, 344, 16}, {SpeedUnit::smm, 0.435270, {}});
    EXPECT_EQ(printed(flows.month(1).scheduled, 8), 0.00047916);
    EXPECT_EQ(printed(flows.startBalance - flows.month(1).scheduled, 8), 0.85102709);
    EXPECT_EQ(printed(flows.month(1).balance, 8), 0.84732282);
}

// A vector's months take its SMMs in order, and its last carries on.
TEST(PassThrough, AVectorsLastSmmCarriesOn) {
    const std::vector<double> smms{1.0, 2.0, 3.0};
    const CashFlows flows = flowsOf({1000.0, 8.0, 7.5, 120, 0}, {SpeedUnit::smmVector, 0.0, smms});
    for (int k = 1; k <= 6; ++k) {
        const double left = flows.balanceBefore(k) - flows.month(k).scheduled;
        EXPECT_EQ(flows.month(k).prepaid, left * (smms[std::min(k, 3) - 1] / 100.0)) << "month " << k;
    }
}

// The flows are as long as the terms, to 600 months: the balance runs out
// exactly at the term and every flow adds up, also at no coupon.
TEST(PassThrough, RepaysTheFaceByTheLastMonth) {
    for (const PoolTerms& terms : {PoolTerms{1e6, 9.5, 9.0, 360, 0}, PoolTerms{2.5e5, 6.5, 6.0, 480, 0},
                                   PoolTerms{1e6, 5.0, 4.5, maxPoolMonths, 12}, PoolTerms{250.0, 0.0, 0.0, 12, 3},
                                   PoolTerms{1.0, 12.0, 11.5, 1, 100}}) {
        const CashFlows flows = flowsOf(terms, {SpeedUnit::cpr, 12.0, {}});
        SCOPED_TRACE(::testing::Message() << terms.remainingMonths << " months at " << terms.grossCoupon);
        ASSERT_EQ(flows.count(), terms.remainingMonths);
        double repaid = 0.0;
        for (int k = 1; k <= flows.count(); ++k) {
            const CashFlowMonth& m = flows.month(k);
            repaid += m.principal;
            EXPECT_EQ(m.principal, m.scheduled + m.prepaid);
            EXPECT_EQ(m.cashFlow, m.principal + m.interest);
            EXPECT_LT(m.balance, flows.balanceBefore(k)) << "month " << k;
        }
        EXPECT_EQ(flows.month(flows.count()).balance, 0.0);
        EXPECT_NEAR(repaid, terms.balance, terms.balance * 1e-12);
    }
}

TEST(PassThrough, RefusesTermsItCannotRun) {
    const auto model = speedModel({SpeedUnit::cpr, 6.0, {}});
    CashFlows flows;
    // The remaining term now runs to 600 months (361 was refused when flows had 361 slots).
    for (const PoolTerms& bad : {PoolTerms{0.0, 9.5, 9.0, 360, 0}, PoolTerms{1.0, 9.0, 9.5, 360, 0},
                                 PoolTerms{1.0, 9.5, 9.0, maxPoolMonths + 1, 0}, PoolTerms{1.0, 9.5, 9.0, 0, 0},
                                 PoolTerms{1.0, 9.5, 9.0, 360, -1},
                                 PoolTerms{1.0, 101.0, 9.0, 360, 0}}) {
        EXPECT_FALSE(poolTermsProblem(bad).empty()) << bad.remainingMonths;
        EXPECT_THROW(passThroughFlows(flows, bad, *model), std::invalid_argument) << bad.remainingMonths;
    }
    // Past MONTH 30 the ramp is level and the loans' age tells it nothing more.
    EXPECT_NO_THROW(passThroughFlows(flows, {1.0, 9.5, 9.0, 361, 1000}, *model));
}

}  // namespace
}  // namespace zembranox::engine

#include "engine/history/factor_speeds.hpp"

#include "engine/common/printed.hpp"
#include "engine/conventions/level_payment.hpp"
#include "engine/conventions/prepayment_rates.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace zembranox::engine {
namespace {

std::string describe(const PoolRecord& p) {
    std::ostringstream out;
    out << "WAC " << p.grossCoupon << " term " << p.originalTerm << " WAM " << p.remainingTerm << " age "
               << (p.loanAge ? std::to_string(*p.loanAge) : "none") << " factors " << p.startFactor << " -> "
               << p.endFactor;
    return out.str();
}

// The market's one-month example: a Ginnie I 9 % pool (WAC 9.5) from its
// 6/1/89 factor to its 7/1/89 one, 344 of 359 months left, loans originated
// 2/88 (16 months old at the first factor, so MONTH 17). The printed figures
// take BAL over the pool's 359 months; over 360 the balances differ, the
// speeds do not.
struct OneMonth {
    int originalTerm;
    double bal1, bal2;  // 8 decimals
};

class OneMonthExample : public ::testing::TestWithParam<OneMonth> {};

TEST_P(OneMonthExample, ReproducesThePrintedFigures) {
    const OneMonth& c = GetParam();
    const PoolRecord pool{9.5, c.originalTerm, 344, 16, 0.85150625, 0.84732282};
    const FactorSpeed s = factorSpeed(pool);
    SCOPED_TRACE(::testing::Message() << describe(pool));
    ASSERT_EQ(s.end, FactorSpeedEnd::found) << factorSpeedMessage(s);
    EXPECT_EQ(printed(s.startBalance, 8), c.bal1);
    EXPECT_EQ(printed(s.endBalance, 8), c.bal2);
    EXPECT_EQ(printed(s.scheduledFactor, 8), 0.85102709);
    EXPECT_EQ(printed(s.amortization, 8), 0.00047916);
    EXPECT_EQ(printed(s.prepayment, 8), 0.00370427);
    EXPECT_EQ(printed(s.smm, 6), 0.435270);
    EXPECT_EQ(printed(s.cpr, 4), 5.1000);
    ASSERT_TRUE(s.psa);
    EXPECT_EQ(printed(*s.psa, 2), 150.00);
    EXPECT_TRUE(factorSpeedMessage(s).empty());
}

// The 360-month balances were worked by the same formula in a reference computation.
INSTANTIATE_TEST_SUITE_P(GinnieNinePercent, OneMonthExample,
                         ::testing::Values(OneMonth{359, 0.99213300, 0.99157471},
                                           OneMonth{360, 0.99164500, 0.99108698}));

// A pool's factor six months on, had it prepaid `psa` from its age: the period's PSA gives it back.
TEST(FactorSpeed, SixMonthsAtOneSpeedGiveThatSpeedBack) {
    for (const auto& [age, psa] : {std::pair{3, 150.0}, std::pair{27, 220.0}, std::pair{80, 95.0}}) {
        PoolRecord pool{7.25, 360, 360 - age, age, 0.9, 0.0};
        double survival = 1.0;
        for (int k = 1; k <= 6; ++k) survival *= 1.0 - monthlyFromAnnual(psaCpr(psa, age + k)) / 100.0;
        const double scheduled = 0.9 * scheduledBalance(7.25 / 1200.0, pool.remainingTerm - 6, 360) /
                                 scheduledBalance(7.25 / 1200.0, pool.remainingTerm, 360);
        pool.endFactor = scheduled * survival;
        const FactorSpeed s = factorSpeed(pool, 6);
        SCOPED_TRACE(::testing::Message() << describe(pool));
        ASSERT_TRUE(s.psa) << factorSpeedMessage(s);
        EXPECT_NEAR(*s.psa, psa, 1e-9);
        // The period's SMM is the constant monthly rate leaving the same survival.
        EXPECT_NEAR(std::pow(1.0 - s.smm / 100.0, 6.0), survival, 1e-15);
        EXPECT_NEAR(s.cpr, annualFromMonthly(s.smm), 1e-12);
    }
}

struct BadRecord {
    const char* what;
    PoolRecord pool;
    int months;
    std::string_view verdict;  // as the tools write it
    bool psa;
};

void PrintTo(const BadRecord& c, std::ostream* out) { *out << c.what; }

class FactorSpeedVerdict : public ::testing::TestWithParam<BadRecord> {};

// Every row gets a verdict and a sentence; figures only where they mean something.
TEST_P(FactorSpeedVerdict, SaysWhyInsteadOfAFigure) {
    const BadRecord& c = GetParam();
    const FactorSpeed s = factorSpeed(c.pool, c.months);
    EXPECT_EQ(verdictName(s.end), c.verdict);
    EXPECT_EQ(s.psa.has_value(), c.psa);
    EXPECT_FALSE(factorSpeedMessage(s).empty());
    if (!hasFigures(s.end)) {
        EXPECT_EQ(s.smm, 0.0);
    }
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Rows, FactorSpeedVerdict,
    ::testing::Values(BadRecord{"later factor above the first", {9.5, 360, 344, 16, 0.85, 0.86}, 1,
                                "factor-rose", false},
                      BadRecord{"first factor 0", {9.5, 360, 344, 16, 0.0, 0.5}, 1, "no-start-factor", false},
                      BadRecord{"first factor missing", {9.5, 360, 344, 16, nan, 0.5}, 1, "no-start-factor",
                                false},
                      BadRecord{"first factor above 1", {9.5, 360, 344, 16, 1.2, 0.5}, 1, "no-start-factor",
                                false},
                      BadRecord{"later factor missing", {9.5, 360, 344, 16, 0.85, nan}, 1, "bad-end-factor",
                                false},
                      BadRecord{"later factor negative", {9.5, 360, 344, 16, 0.85, -0.1}, 1,
                                "bad-end-factor", false},
                      BadRecord{"later factor 0", {9.5, 360, 344, 16, 0.85, 0.0}, 1, "paid-off", false},
                      BadRecord{"no loan age", {9.5, 360, 344, {}, 0.85150625, 0.84732282}, 1, "found",
                                false},
                      BadRecord{"paid less than scheduled", {9.5, 360, 344, 16, 0.85150625, 0.8514}, 1,
                                "below-schedule", false},
                      BadRecord{"WAM above the original term", {9.5, 360, 361, 0, 0.9, 0.8}, 1, "bad-terms",
                                false},
                      BadRecord{"period reaching maturity", {9.5, 360, 6, 354, 0.1, 0.05}, 6, "bad-terms",
                                false},
                      BadRecord{"no months", {9.5, 360, 344, 16, 0.85, 0.84}, 0, "bad-terms", false},
                      BadRecord{"negative age", {9.5, 360, 344, -1, 0.85, 0.84}, 1, "bad-terms", false},
                      BadRecord{"negative coupon", {-1.0, 360, 344, 16, 0.85, 0.84}, 1, "bad-terms",
                                false}));

// Below schedule the figures are there and negative, so a desk sees how far.
TEST(FactorSpeed, BelowScheduleGivesNegativeSpeeds) {
    const FactorSpeed s = factorSpeed({9.5, 360, 344, 16, 0.85150625, 0.8514});
    EXPECT_LT(s.prepayment, 0.0);
    EXPECT_LT(s.smm, 0.0);
    EXPECT_LT(s.cpr, s.smm);
}

// Without interest the loans amortise in equal parts: 100 of 360 months
// left, a month's schedule keeps 99/100 of the factor; 0.49 of 0.495 is
// 1/99 prepaid (worked by hand).
TEST(FactorSpeed, ZeroCouponAmortisesStraight) {
    const FactorSpeed s = factorSpeed({0.0, 360, 100, 260, 0.5, 0.49});
    EXPECT_EQ(s.end, FactorSpeedEnd::found);
    EXPECT_NEAR(s.scheduledFactor, 0.495, 1e-15);
    EXPECT_NEAR(s.smm, 100.0 / 99.0, 1e-12);
}

}  // namespace
}  // namespace zembranox::engine

#include "engine/monthly_rates.hpp"

#include "engine/rounding.hpp"

#include <gtest/gtest.h>

namespace zembranox::engine {
namespace {

// The curves at the months where their shape turns, worked by hand from
// their definitions: the ramp to MONTH 30, the SDA's peak to 60, its fall of
// 0.0095 a month to 120 and its tail.
struct CurvePoint {
    int month;
    double psa100Cpr;
    double sda100Cdr;
};

class Curves : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(Curves, AtTheTurningMonths) {
    const CurvePoint& p = GetParam();
    EXPECT_EQ(roundDecimals(psaCpr(100, p.month), 1e10), p.psa100Cpr) << "month " << p.month;
    EXPECT_EQ(roundDecimals(sdaCdr(100, p.month), 1e10), p.sda100Cdr) << "month " << p.month;
}

INSTANTIATE_TEST_SUITE_P(Months, Curves,
                         ::testing::Values(CurvePoint{0, 0.2, 0.02}, CurvePoint{1, 0.2, 0.02}, CurvePoint{17, 3.4, 0.34},
                                           CurvePoint{30, 6.0, 0.60}, CurvePoint{31, 6.0, 0.60},
                                           CurvePoint{60, 6.0, 0.60}, CurvePoint{61, 6.0, 0.5905},
                                           CurvePoint{100, 6.0, 0.22}, CurvePoint{120, 6.0, 0.03},
                                           CurvePoint{121, 6.0, 0.03}, CurvePoint{360, 6.0, 0.03}));

TEST(MonthlyRates, MultiplesScaleAndTheRampCapsAt100) {
    EXPECT_EQ(roundDecimals(psaCpr(150, 17), 1e10), 5.1);
    EXPECT_EQ(psaCpr(5000, 30), 100.0);
    EXPECT_EQ(roundDecimals(sdaCdr(250, 45), 1e10), 1.5);
    // The market's example: 0.435270 SMM a month is 5.1000 CPR (5.1 exactly
    // would be 0.435271: the page rounds the SMM, then the CPR); 100 stays 100.
    EXPECT_EQ(roundDecimals(annualFromMonthly(0.435270), 1e4), 5.1000);
    EXPECT_EQ(roundDecimals(monthlyFromAnnual(5.1), 1e6), 0.435271);
    EXPECT_EQ(monthlyFromAnnual(100.0), 100.0);
    EXPECT_NEAR(annualFromMonthly(monthlyFromAnnual(5.1)), 5.1, 1e-13);
    EXPECT_LT(annualFromMonthly(-0.1), -0.1);  // paid less than scheduled: negative either way
}

}  // namespace
}  // namespace zembranox::engine

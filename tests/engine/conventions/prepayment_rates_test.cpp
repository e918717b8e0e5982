#include "engine/conventions/prepayment_rates.hpp"

#include "engine/common/printed.hpp"

#include <gtest/gtest.h>

#include <array>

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
    EXPECT_EQ(printed(psaCpr(100, p.month), 10), p.psa100Cpr) << "month " << p.month;
    EXPECT_EQ(printed(sdaCdr(100, p.month), 10), p.sda100Cdr) << "month " << p.month;
}

INSTANTIATE_TEST_SUITE_P(Months, Curves,
                         ::testing::Values(CurvePoint{0, 0.2, 0.02}, CurvePoint{1, 0.2, 0.02}, CurvePoint{17, 3.4, 0.34},
                                           CurvePoint{29, 5.8, 0.58}, CurvePoint{30, 6.0, 0.60},
                                           CurvePoint{31, 6.0, 0.60}, CurvePoint{60, 6.0, 0.60},
                                           CurvePoint{61, 6.0, 0.5905}, CurvePoint{100, 6.0, 0.22},
                                           CurvePoint{120, 6.0, 0.03}, CurvePoint{121, 6.0, 0.03},
                                           CurvePoint{360, 6.0, 0.03}));

// The one ramp every model reads: multiples scale it, and it caps at 100
// CPR: 5,000 PSA reaches it in MONTH 10 and is 100 CPR at MONTH 30, 50,000
// PSA in MONTH 1.
TEST(PrepaymentRates, TheRampScalesAndCapsAt100) {
    struct Row {
        double psa;
        int month;
        double cpr;
    };
    for (const Row& row : {Row{150, 17, 5.1}, Row{150, 0, 0.3}, Row{1000, 30, 60.0}, Row{5000, 9, 90.0},
                           Row{5000, 10, 100.0}, Row{5000, 30, 100.0}, Row{50000, 1, 100.0}, Row{80000, 1, 100.0}}) {
        EXPECT_EQ(printed(psaCpr(row.psa, row.month), 10), row.cpr) << row.psa << " PSA in MONTH " << row.month;
    }
    EXPECT_EQ(psaCpr(5000, rampEndMonth), 100.0);
    EXPECT_EQ(printed(sdaCdr(250, 45), 10), 1.5);
}

TEST(PrepaymentRates, MonthlyAndAnnualRates) {
    // The market's example: 0.435270 SMM a month is 5.1000 CPR (5.1 exactly
    // would be 0.435271: the page rounds the SMM, then the CPR); 100 stays 100.
    EXPECT_EQ(printed(annualFromMonthly(0.435270), 4), 5.1000);
    EXPECT_EQ(printed(monthlyFromAnnual(5.1), 6), 0.435271);
    // 100 (1 - 0.94^(1/12)), worked by hand.
    EXPECT_EQ(printed(monthlyFromAnnual(6.0), 6), 0.514301);
    EXPECT_EQ(monthlyFromAnnual(100.0), 100.0);
    EXPECT_EQ(monthlyFromAnnual(300.0), 100.0);  // more than the whole balance cannot go
    EXPECT_EQ(monthlyFromAnnual(0.0), 0.0);
    EXPECT_NEAR(annualFromMonthly(monthlyFromAnnual(37.25)), 37.25, 1e-12);
    EXPECT_LT(annualFromMonthly(-0.1), -0.1);  // paid less than scheduled: negative either way
}

// The market's example: 2 % ABS in a car pool's 11th month is 200/80 = 2.5 SMM.
TEST(AbsRates, CarLoanExample) {
    EXPECT_EQ(smmFromAbs(2.0, 11), 2.5);
    EXPECT_EQ(absFromSmm(2.5, 11), 2.0);
}

// The market's table of SMM, two decimals, by MONTH and ABS.
struct AbsRow {
    int month;
    std::array<double, 4> smm;  // at 0.50, 1.00, 1.50, 2.00 ABS
};

class AbsTable : public ::testing::TestWithParam<AbsRow> {};

TEST_P(AbsTable, SmmToTwoDecimals) {
    const AbsRow& row = GetParam();
    const std::array abs{0.50, 1.00, 1.50, 2.00};
    for (std::size_t i = 0; i < abs.size(); ++i) {
        const double smm = smmFromAbs(abs[i], row.month);
        EXPECT_EQ(printed(smm, 2), row.smm[i]) << abs[i] << " ABS, month " << row.month;
        if (smm < 100.0) {
            EXPECT_NEAR(absFromSmm(smm, row.month), abs[i], 1e-12);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Months, AbsTable,
                         ::testing::Values(AbsRow{1, {0.50, 1.00, 1.50, 2.00}}, AbsRow{10, {0.52, 1.10, 1.73, 2.44}},
                                           AbsRow{20, {0.55, 1.23, 2.10, 3.23}}, AbsRow{30, {0.58, 1.41, 2.65, 4.76}},
                                           AbsRow{40, {0.62, 1.64, 3.61, 9.09}},
                                           AbsRow{50, {0.66, 1.96, 5.66, 100.00}}));

// Once the loans first in the pool have all gone the rate stays at 100.
TEST(AbsRates, ExhaustedPoolPrepaysEverything) {
    EXPECT_EQ(smmFromAbs(2.0, 51), 100.0);
    EXPECT_EQ(smmFromAbs(3.0, 34), 100.0);
}

}  // namespace
}  // namespace zembranox::engine

#include "engine/abs_speed.hpp"

#include "engine/rounding.hpp"

#include <gtest/gtest.h>

#include <array>

namespace zembranox::engine {
namespace {

// The market's example: 2 % ABS in a car pool's 11th month is 200/80 = 2.5 SMM.
TEST(AbsSpeed, CarLoanExample) {
    EXPECT_EQ(smmFromAbs(2.0, 11), 2.5);
    EXPECT_EQ(absFromSmm(2.5, 11), 2.0);
}

// The market's table of SMM, two decimals, by MONTH and ABS.
struct TableRow {
    int month;
    std::array<double, 4> smm;  // at 0.50, 1.00, 1.50, 2.00 ABS
};

class AbsTable : public ::testing::TestWithParam<TableRow> {};

TEST_P(AbsTable, SmmToTwoDecimals) {
    const TableRow& row = GetParam();
    const std::array abs{0.50, 1.00, 1.50, 2.00};
    for (std::size_t i = 0; i < abs.size(); ++i) {
        const double smm = smmFromAbs(abs[i], row.month);
        EXPECT_EQ(roundDecimals(smm, 100.0), row.smm[i]) << abs[i] << " ABS, month " << row.month;
        if (smm < 100.0) {
            EXPECT_NEAR(absFromSmm(smm, row.month), abs[i], 1e-12);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Months, AbsTable,
                         ::testing::Values(TableRow{1, {0.50, 1.00, 1.50, 2.00}}, TableRow{10, {0.52, 1.10, 1.73, 2.44}},
                                           TableRow{20, {0.55, 1.23, 2.10, 3.23}}, TableRow{30, {0.58, 1.41, 2.65, 4.76}},
                                           TableRow{40, {0.62, 1.64, 3.61, 9.09}},
                                           TableRow{50, {0.66, 1.96, 5.66, 100.00}}));

// Once the loans first in the pool have all gone the rate stays at 100.
TEST(AbsSpeed, ExhaustedPoolPrepaysEverything) {
    EXPECT_EQ(smmFromAbs(2.0, 51), 100.0);
    EXPECT_EQ(smmFromAbs(3.0, 34), 100.0);
}

// A car pool at 1.5 ABS: in count 1 - 1.5 AGE / 100 of its loans are left,
// each at its amortised balance; its factors give 1.5 back.
TEST(AbsSpeed, HistoricalFromFactors) {
    for (const auto& [age, months] : {std::pair{0, 1}, std::pair{6, 1}, std::pair{12, 6}}) {
        const auto factor = [](int a) { return (1.0 - 1.5 * a / 100.0) * amortizedBalance(11.0, 60 - a, 60); };
        const PoolRecord pool{11.0, 60, 60 - age, age, factor(age), factor(age + months)};
        const AbsSpeed s = historicalAbs(pool, months);
        ASSERT_TRUE(s.abs) << absSpeedMessage(s);
        EXPECT_NEAR(*s.abs, 1.5, 1e-12) << "age " << age << " over " << months;
    }
}

TEST(AbsSpeed, VerdictsForRowsWithoutASpeed) {
    const PoolRecord base{11.0, 60, 50, 10, 0.8, 0.75};
    PoolRecord noAge = base;
    noAge.loanAge.reset();
    PoolRecord rose = base;
    rose.endFactor = 0.81;
    PoolRecord gone = base;
    gone.endFactor = 0.0;
    for (const auto& [pool, end] : {std::pair{noAge, FactorSpeedEnd::found}, std::pair{rose, FactorSpeedEnd::factorRose},
                                    std::pair{gone, FactorSpeedEnd::paidOff}}) {
        const AbsSpeed s = historicalAbs(pool);
        EXPECT_EQ(s.end, end);
        EXPECT_FALSE(s.abs);
        EXPECT_FALSE(absSpeedMessage(s).empty());
    }
}

}  // namespace
}  // namespace zembranox::engine

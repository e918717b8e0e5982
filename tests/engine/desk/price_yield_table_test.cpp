#include "engine/desk/price_yield_table.hpp"

#include "desk_fixture.hpp"
#include "engine/annual/cash_flow_schedule.hpp"
#include "engine/annual/year_table.hpp"
#include "engine/desk/desk_figures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace zembranox::engine {
namespace {

const std::vector<double> prices{95.0, 100.0, 102.5, 105.0};
const std::vector<Speed> speeds{annual(0), annual(13.3), cpr(6), cpr(25), psa(100), psa(300)};

// Each cell is the yield of the loan bought at that price; under each speed
// the figures of that speed at the required yield.
TEST(PriceYieldTable, CellsAndColumnsAreTheDeskFigures) {
    const PriceYieldTable table = priceYieldTable(workedExample, prices, speeds);
    ASSERT_EQ(table.pricePercents, prices);
    ASSERT_EQ(table.columns.size(), speeds.size());
    ASSERT_EQ(table.cells.size(), prices.size() * speeds.size());
    for (std::size_t column = 0; column < speeds.size(); ++column) {
        const Speed& speed = speeds[column];
        const SpeedColumn& figures = table.columns[column];
        SCOPED_TRACE(::testing::Message() << speed);
        EXPECT_EQ(figures.speed.value, speed.value);
        const DeskFigures atRequired = deskFigures(workedExample, speed);
        EXPECT_EQ(figures.averageLife, atRequired.averageLife);
        EXPECT_EQ(figures.modifiedDuration, atRequired.modifiedDuration);
        EXPECT_EQ(figures.decrement.size(), 25u);
        EXPECT_EQ(figures.decrement.back(), 0.0);
        for (std::size_t row = 0; row < prices.size(); ++row) {
            DeskTerms bought = workedExample;
            bought.loan.pricePaid = prices[row] / 100.0 * bought.loan.principalBalance;
            const YieldAtPrice expected = deskFigures(bought, speed).yieldAtPrice;
            EXPECT_EQ(table.cell(row, column).yield, expected.yield) << "price " << prices[row];
            EXPECT_EQ(table.cell(row, column).found, expected.found) << "price " << prices[row];
        }
    }
    // The worked example's price paid, at its implied annual prepayment: the last trial's yield.
    EXPECT_EQ(table.cell(3, 1).yield, 8.36);
}

// Under the annual convention the decrement table is the printed report's year
// table, as a percent of the principal.
TEST(PriceYieldTable, AnnualDecrementIsTheYearTable) {
    const Speed speed = annual(13.3);
    const PriceYieldTable table = priceYieldTable(workedExample, prices, {&speed, 1});
    Schedule schedule;
    buildSchedule(schedule, workedExample.loan, monthlyRate(workedExample.loan.statedRate), 13.3f);
    const YearTable years = yearTable(workedExample.loan, schedule);
    ASSERT_EQ(years.count, 25);
    for (int y = 0; y < years.count; ++y) {
        EXPECT_NEAR(table.columns[0].decrement[y] / 100.0 * workedExample.loan.principalBalance,
                    years.rows[y].endingBalance, 0.005)
            << "year " << years.rows[y].year;
    }
}

TEST(PriceYieldTable, DecrementOfAPartYearLifeStopsAtTheLastWholeYear) {
    DeskTerms terms = workedExample;
    terms.loan.remainingMonths = 65;
    const PriceYieldTable table = priceYieldTable(terms, prices, speeds);
    for (const SpeedColumn& column : table.columns) {
        ASSERT_EQ(column.decrement.size(), 5u) << column.speed;
        EXPECT_GT(column.decrement.back(), 0.0) << column.speed;
        for (std::size_t y = 1; y < 5; ++y) EXPECT_LT(column.decrement[y], column.decrement[y - 1]) << column.speed;
    }
}

TEST(PriceYieldTable, ReadsNoPricePaid) {
    DeskTerms unpriced = workedExample;
    unpriced.loan.pricePaid = 0.0;
    const PriceYieldTable table = priceYieldTable(unpriced, prices, speeds);
    EXPECT_EQ(table.cells, priceYieldTable(workedExample, prices, speeds).cells);
}

// At 100 CPR the whole balance comes back in the first month with its
// interest, 100000 x (1 + 9.5/1200) = 100791.67; bought at 105 % that is a
// monthly return of 100791.67 / 105000 - 1 = -0.0400794, -48.10 % a year (by
// hand), which the search would not take. At 0.01 % of the balance the rate
// of return is past what a double holds: those cells alone are empty.
TEST(PriceYieldTable, AYieldBelowZeroIsShownAndACellWithoutOneIsEmpty) {
    const std::vector<double> farPrices{105.0, 0.01};
    const std::vector<Speed> edgeSpeeds{cpr(0), cpr(100)};
    const PriceYieldTable table = priceYieldTable(workedExample, farPrices, edgeSpeeds);
    EXPECT_EQ(table.cell(0, 0).yield, 8.90);  // the worked example's yield with no prepayment
    EXPECT_TRUE(table.cell(0, 1).found);
    EXPECT_EQ(table.cell(0, 1).yield, -48.10);
    EXPECT_FALSE(table.cell(1, 0).found);
    EXPECT_FALSE(table.cell(1, 1).found);
    EXPECT_EQ(table.columns[1].decrement.front(), 0.0);
}

TEST(PriceYieldTable, RefusesAPriceOfZeroAndABadSpeed) {
    for (const double bad : {0.0, -5.0, std::nan("")}) {
        const std::vector<double> withBad{100.0, bad};
        EXPECT_THROW(priceYieldTable(workedExample, withBad, speeds), std::invalid_argument) << bad;
    }
    const std::vector<Speed> badSpeeds{cpr(6), cpr(101)};
    EXPECT_THROW(priceYieldTable(workedExample, prices, badSpeeds), std::invalid_argument);
}

TEST(PriceYieldTable, EmptyListsGiveAnEmptyTable) {
    EXPECT_TRUE(priceYieldTable(workedExample, {}, speeds).cells.empty());
    const PriceYieldTable noSpeeds = priceYieldTable(workedExample, prices, {});
    EXPECT_TRUE(noSpeeds.cells.empty());
    EXPECT_TRUE(noSpeeds.columns.empty());
}

}  // namespace
}  // namespace zembranox::engine

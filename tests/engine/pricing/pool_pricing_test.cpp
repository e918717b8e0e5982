#include "engine/pricing/pool_pricing.hpp"

#include "engine/common/printed.hpp"
#include "engine/pricing/total_return.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace zembranox::engine {
namespace {

// The market's yield example: a new Ginnie I 9.0 % pool of 9.5 % loans over
// 360 months at 150 PSA, stated delay 45 (14 actual). It settles on the
// first of the month, or seven days on; only the day counts under 30/360,
// so the year is ours.
const PoolTerms ginnieNine{1.0, 9.5, 9.0, 360, 0};
const auto at150Psa = speedModel({SpeedUnit::psa, 150.0, {}});
constexpr Date issue{1999, 3, 1};
constexpr Date weekOn{1999, 3, 8};

struct PrintedFigure {
    const char* what;
    double figure;
    int decimals;
    double printedFigure;
};

void expectPrinted(std::initializer_list<PrintedFigure> rows) {
    for (const PrintedFigure& row : rows) {
        EXPECT_EQ(printed(row.figure, row.decimals), row.printedFigure) << row.what << ' ' << row.figure;
    }
}

TEST(PoolPricing, TheYieldExampleAtPar) {
    const PoolPricing p = pricePool(ginnieNine, *at150Psa, {issue, 45}, {QuoteKind::price, 100.0});
    expectPrinted({{"accrued", p.accrued, 4, 0.0},
                   {"yield", p.bondEquivalentYield, 5, 9.10675},
                   {"mortgage yield", p.mortgageYield, 5, 8.93863},
                   {"average life", p.measures.averageLife, 5, 9.77844},
                   {"duration", p.measures.macaulayDuration, 5, 5.73147},
                   {"modified duration", p.measures.modifiedDuration, 5, 5.48186},
                   {"convexity", p.measures.convexity, 6, 0.544326}});
    // The example's effective measures come from prices a rate-dependent
    // speed gives at -/+ 10 bp, which it prints.
    const EffectiveMeasures e = effectiveMeasures(100.541, 100.0, 99.453, 10.0);
    expectPrinted({{"effective duration", e.duration, 2, 5.44}, {"effective convexity", e.convexity, 3, -0.600}});
}

TEST(PoolPricing, TheYieldExampleSettledAWeekLater) {
    const PoolPricing p = pricePool(ginnieNine, *at150Psa, {weekOn, 45}, {QuoteKind::price, 100.0});
    expectPrinted({{"price with accrued", p.price + p.accrued, 4, 100.1750},
                   {"yield", p.bondEquivalentYield, 5, 9.10644}});
}

// The example held three months, its flows reinvested at 8 % and the pool
// sold on the first of the fourth month at the yield it was bought at.
TEST(PoolPricing, TheTotalReturnExample) {
    const PoolPricing bought = pricePool(ginnieNine, *at150Psa, {issue, 45}, {QuoteKind::price, 100.0});
    const TotalReturn r = totalReturn(ginnieNine, *at150Psa, {issue, 45}, {QuoteKind::price, 100.0},
                                      {{1999, 6, 1}, 8.0, bought.bondEquivalentYield});
    EXPECT_EQ(r.monthsHeld, 3);
    expectPrinted({{"horizon value", r.horizonValue, 4, 102.2502},
                   {"bond-equivalent total return", r.bondEquivalentReturn, 3, 9.102},
                   {"total return", r.totalReturn, 3, 2.250}});
}

// Price from yield and yield from price agree, in each quote, at any settlement day and delay.
TEST(PoolPricing, QuotesRoundTrip) {
    const PoolTerms seasoned{2.5e6, 6.875, 6.0, 287, 73};
    const auto speed = speedModel({SpeedUnit::cpr, 11.5, {}});
    for (const Settlement& s : {Settlement{{2024, 2, 29}, 55}, Settlement{{2024, 1, 31}, 75},
                                Settlement{{2023, 12, 15}, 50}}) {
        const PoolPricing fromPrice = pricePool(seasoned, *speed, s, {QuoteKind::price, 97.171875});
        const PoolPricing fromYield = pricePool(seasoned, *speed, s, {QuoteKind::bondEquivalentYield, fromPrice.bondEquivalentYield});
        const PoolPricing fromMortgage = pricePool(seasoned, *speed, s, {QuoteKind::mortgageYield, fromPrice.mortgageYield});
        EXPECT_NEAR(fromYield.price, 97.171875, 1e-10);
        EXPECT_NEAR(fromMortgage.price, 97.171875, 1e-10);
        EXPECT_EQ(fromPrice.cost, 2.5e6 * (97.171875 + fromPrice.accrued) / 100.0);
        // Accrued at the net coupon from the first of the month, 30/360.
        EXPECT_EQ(fromPrice.accrued, 6.0 * days360(firstOfMonth(s.date), s.date) / 360.0);
    }
}

TEST(PoolPricing, RefusesWhatItCannotPrice) {
    const Settlement s{issue, 45};
    const PoolQuote par{QuoteKind::price, 100.0};
    EXPECT_THROW(pricePool(ginnieNine, *at150Psa, {{1999, 2, 30}, 45}, par), std::invalid_argument);
    EXPECT_THROW(pricePool(ginnieNine, *at150Psa, {{1999, 3, 20}, 10}, par), std::invalid_argument);
    EXPECT_THROW(pricePool(ginnieNine, *at150Psa, s, {QuoteKind::price, 0.0}), std::invalid_argument);
    EXPECT_THROW(pricePool(ginnieNine, *at150Psa, s, {QuoteKind::bondEquivalentYield, -200.0}), std::invalid_argument);
    EXPECT_THROW(pricePool(ginnieNine, *at150Psa, s, par, 0.0), std::invalid_argument);
    EXPECT_THROW(totalReturn(ginnieNine, *at150Psa, s, par, {issue, 8.0, 9.0}), std::invalid_argument);
    EXPECT_THROW(totalReturn(ginnieNine, *at150Psa, s, par, {{2040, 1, 1}, 8.0, 9.0}), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::engine

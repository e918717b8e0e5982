#include "engine/standard_implied_speed.hpp"

#include "engine/pool_pricing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace zembranox::engine {
namespace {

PrepaySpeed speedOf(SpeedModel model, double value) {
    return {model == SpeedModel::cpr ? SpeedKind::cpr : SpeedKind::psa, value};
}

double cleanPrice(const PoolTerms& terms, const Settlement& s, SpeedModel model, double speed, double yield) {
    return pricePool(terms, speedOf(model, speed), s, {QuoteKind::bondEquivalentYield, yield}).price;
}

// A pool priced at `root` (a few ten-thousandths of a CPR or thousandths of a
// PSA from a rounding boundary) and the step that root rounds to, half up.
struct NearBoundary {
    PoolTerms terms;
    Settlement settlement;
    double yield;
    SpeedModel model;
    double root;
    double expected;
};

void PrintTo(const NearBoundary& c, std::ostream* out) {
    *out << c.terms.grossCoupon << '/' << c.terms.netCoupon << ' ' << c.terms.remainingMonths << "m age "
         << c.terms.age << " at " << c.yield << " root " << c.root << (c.model == SpeedModel::cpr ? " CPR" : " PSA");
}

class ImpliedNearBoundary : public ::testing::TestWithParam<NearBoundary> {};

// The answer is the root's rounding, and the prices at the boundary next to
// the root, computed apart from the search, agree with it.
TEST_P(ImpliedNearBoundary, RoundsTheRootHalfUp) {
    const NearBoundary& c = GetParam();
    const double price = cleanPrice(c.terms, c.settlement, c.model, c.root, c.yield);
    const PoolImpliedSpeed found = impliedPoolSpeed(c.terms, c.settlement, price, c.yield, c.model);
    ASSERT_EQ(found.end, ImpliedSpeedEnd::found) << poolImpliedMessage(found);
    EXPECT_EQ(found.speed, c.expected);
    const double step = c.model == SpeedModel::cpr ? 0.01 : 0.1;
    const double boundary = c.expected > c.root ? c.expected - step / 2 : c.expected + step / 2;
    const double atSlowest = cleanPrice(c.terms, c.settlement, c.model, 0.0, c.yield) - price;
    const double atBoundary = cleanPrice(c.terms, c.settlement, c.model, boundary, c.yield) - price;
    // The root lies below the boundary when the gap has changed side there.
    const bool rootBelow = (atBoundary > 0.0) != (atSlowest > 0.0);
    EXPECT_EQ(rootBelow, c.expected < boundary) << "boundary " << boundary << " gap " << atBoundary;
}

const PoolTerms ginnieNine{1.0, 9.5, 9.0, 360, 0};
const PoolTerms seasonedPremium{5e6, 7.25, 6.5, 301, 59};
const PoolTerms shortDiscount{1e6, 4.125, 3.5, 94, 86};
const Settlement midMonth{{2025, 6, 12}, 55};
const Settlement monthEnd{{2025, 1, 31}, 45};

INSTANTIATE_TEST_SUITE_P(
    Pools, ImpliedNearBoundary,
    ::testing::Values(
        NearBoundary{ginnieNine, monthEnd, 8.25, SpeedModel::cpr, 4.5447, 4.54},
        NearBoundary{ginnieNine, monthEnd, 8.25, SpeedModel::cpr, 4.5453, 4.55},
        NearBoundary{seasonedPremium, midMonth, 5.4, SpeedModel::cpr, 12.3349, 12.33},
        NearBoundary{seasonedPremium, midMonth, 5.4, SpeedModel::cpr, 99.9948, 99.99},
        NearBoundary{seasonedPremium, midMonth, 5.4, SpeedModel::cpr, 99.9953, 100.00},
        NearBoundary{shortDiscount, midMonth, 5.75, SpeedModel::cpr, 0.0047, 0.00},
        NearBoundary{shortDiscount, midMonth, 5.75, SpeedModel::cpr, 0.0052, 0.01},
        NearBoundary{ginnieNine, midMonth, 10.0, SpeedModel::psa, 150.046, 150.0},
        NearBoundary{ginnieNine, midMonth, 10.0, SpeedModel::psa, 150.053, 150.1},
        NearBoundary{ginnieNine, monthEnd, 7.0, SpeedModel::psa, 7499.954, 7500.0},
        NearBoundary{seasonedPremium, monthEnd, 5.0, SpeedModel::psa, 333.3496, 333.3},
        NearBoundary{shortDiscount, midMonth, 6.0, SpeedModel::psa, 88.8504, 88.9}));

// The example pool bought at par: the speeds that price it at its printed yield.
TEST(ImpliedPoolSpeed, TheYieldExampleImpliesItsOwnSpeed) {
    const Settlement issue{{1999, 3, 1}, 45};
    const double yield = pricePool(ginnieNine, {SpeedKind::psa, 150.0}, issue, {QuoteKind::price, 100.0}).bondEquivalentYield;
    EXPECT_EQ(impliedPoolSpeed(ginnieNine, issue, 100.0, yield, SpeedModel::psa).speed, 150.0);
    const PoolImpliedSpeed cpr = impliedPoolSpeed(ginnieNine, issue, 101.0, yield - 0.5, SpeedModel::cpr);
    ASSERT_EQ(cpr.end, ImpliedSpeedEnd::found);
    EXPECT_EQ(cpr.speed, std::round(cpr.speed * 100.0) / 100.0);
}

// Beyond either end of the speeds the price paid cannot be reached: a premium
// above its price with no prepayment needs less than none, one below its price
// when all is prepaid at once needs more than all.
TEST(ImpliedPoolSpeed, SaysWhyNoneWasFound) {
    for (const SpeedModel model : {SpeedModel::cpr, SpeedModel::psa}) {
        const double fastest = fastestPoolSpeed(ginnieNine, model);
        EXPECT_EQ(fastest, model == SpeedModel::cpr ? 100.0 : 50000.0);
        const double none = cleanPrice(ginnieNine, midMonth, model, 0.0, 8.0);
        const double all = cleanPrice(ginnieNine, midMonth, model, fastest, 8.0);
        ASSERT_GT(none, all);
        const PoolImpliedSpeed slow = impliedPoolSpeed(ginnieNine, midMonth, none + 0.25, 8.0, model);
        const PoolImpliedSpeed fast = impliedPoolSpeed(ginnieNine, midMonth, all - 0.25, 8.0, model);
        EXPECT_EQ(slow.end, ImpliedSpeedEnd::belowRange);
        EXPECT_EQ(fast.end, ImpliedSpeedEnd::aboveRange);
        for (const PoolImpliedSpeed& verdict : {slow, fast}) {
            EXPECT_EQ(verdict.speed, 0.0);
            EXPECT_FALSE(poolImpliedMessage(verdict).empty());
        }
    }
    EXPECT_EQ(fastestPoolSpeed(seasonedPremium, SpeedModel::psa), 1666.7);
    EXPECT_THROW(impliedPoolSpeed(ginnieNine, midMonth, 0.0, 8.0, SpeedModel::cpr), std::invalid_argument);
    EXPECT_THROW(impliedPoolSpeed(ginnieNine, midMonth, 100.0, -250.0, SpeedModel::psa), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::engine

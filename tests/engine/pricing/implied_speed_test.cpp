#include "engine/pricing/implied_speed.hpp"

#include "engine/common/print_verdicts.hpp"
#include "engine/conventions/yields.hpp"
#include "engine/pricing/pool_pricing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace zembranox::engine {
namespace {

double cleanPrice(const PoolTerms& terms, const Settlement& s, SpeedUnit unit, double speed, double yield) {
    return pricePool(terms, *speedModel({unit, speed, {}}), s, {QuoteKind::bondEquivalentYield, yield}).price;
}

// A pool priced at `root` (a few ten-thousandths of a CPR or thousandths of a
// PSA from a rounding boundary) and the step that root rounds to, half up.
struct NearBoundary {
    PoolTerms terms;
    Settlement settlement;
    double yield;
    SpeedUnit unit;
    double root;
    double expected;
};

void PrintTo(const NearBoundary& c, std::ostream* out) {
    *out << c.terms.grossCoupon << '/' << c.terms.netCoupon << ' ' << c.terms.remainingMonths << "m age "
         << c.terms.age << " at " << c.yield << " root " << c.root << (c.unit == SpeedUnit::cpr ? " CPR" : " PSA");
}

class ImpliedNearBoundary : public ::testing::TestWithParam<NearBoundary> {};

// The answer is the root's rounding, and the prices at the boundary next to
// the root, computed apart from the search, agree with it.
TEST_P(ImpliedNearBoundary, RoundsTheRootHalfUp) {
    const NearBoundary& c = GetParam();
    const double price = cleanPrice(c.terms, c.settlement, c.unit, c.root, c.yield);
    const ImpliedSpeed found = impliedPoolSpeed(c.terms, c.settlement, price, c.yield, c.unit);
    ASSERT_EQ(found.end, ImpliedSpeedEnd::found) << impliedSpeedMessage(found);
    EXPECT_EQ(found.speed, c.expected);
    const double step = c.unit == SpeedUnit::cpr ? 0.01 : 0.1;
    const double boundary = c.expected > c.root ? c.expected - step / 2 : c.expected + step / 2;
    const double atSlowest = cleanPrice(c.terms, c.settlement, c.unit, 0.0, c.yield) - price;
    const double atBoundary = cleanPrice(c.terms, c.settlement, c.unit, boundary, c.yield) - price;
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
        NearBoundary{ginnieNine, monthEnd, 8.25, SpeedUnit::cpr, 4.5447, 4.54},
        NearBoundary{ginnieNine, monthEnd, 8.25, SpeedUnit::cpr, 4.5453, 4.55},
        NearBoundary{seasonedPremium, midMonth, 5.4, SpeedUnit::cpr, 12.3349, 12.33},
        NearBoundary{seasonedPremium, midMonth, 5.4, SpeedUnit::cpr, 99.9948, 99.99},
        NearBoundary{seasonedPremium, midMonth, 5.4, SpeedUnit::cpr, 99.9953, 100.00},
        NearBoundary{shortDiscount, midMonth, 5.75, SpeedUnit::cpr, 0.0047, 0.00},
        NearBoundary{shortDiscount, midMonth, 5.75, SpeedUnit::cpr, 0.0052, 0.01},
        NearBoundary{ginnieNine, midMonth, 10.0, SpeedUnit::psa, 150.046, 150.0},
        NearBoundary{ginnieNine, midMonth, 10.0, SpeedUnit::psa, 150.053, 150.1},
        NearBoundary{ginnieNine, monthEnd, 7.0, SpeedUnit::psa, 7499.954, 7500.0},
        NearBoundary{seasonedPremium, monthEnd, 5.0, SpeedUnit::psa, 333.3496, 333.3},
        NearBoundary{shortDiscount, midMonth, 6.0, SpeedUnit::psa, 88.8504, 88.9}));

// The example pool bought at par: the speeds that price it at its printed yield.
TEST(ImpliedPoolSpeed, TheYieldExampleImpliesItsOwnSpeed) {
    const Settlement issue{{1999, 3, 1}, 45};
    const double yield = pricePool(ginnieNine, *speedModel({SpeedUnit::psa, 150.0, {}}), issue, {QuoteKind::price, 100.0}).bondEquivalentYield;
    EXPECT_EQ(impliedPoolSpeed(ginnieNine, issue, 100.0, yield, SpeedUnit::psa).speed, 150.0);
    const ImpliedSpeed cpr = impliedPoolSpeed(ginnieNine, issue, 101.0, yield - 0.5, SpeedUnit::cpr);
    ASSERT_EQ(cpr.end, ImpliedSpeedEnd::found);
    EXPECT_EQ(cpr.speed, std::round(cpr.speed * 100.0) / 100.0);
}

// The clean price at the par yield (a mortgage yield equal to the net
// coupon), which every speed gives.
double parPrice(const PoolTerms& terms, const Settlement& s) {
    return cleanPrice(terms, s, SpeedUnit::cpr, 0.0, bondEquivalentOf(terms.netCoupon));
}

// Beyond the slow end of the speeds the price paid cannot be reached: a
// premium above its price with no prepayment needs less than none. Under
// the par yield a price under the whole pool prepaid at once is under par,
// which no speed gives (it was above-range before the verdict came first
// from the sides of par).
TEST(ImpliedPoolSpeed, SaysWhyNoneWasFound) {
    for (const SpeedUnit unit : {SpeedUnit::cpr, SpeedUnit::psa}) {
        const double fastest = fastestSpeed(ginnieNine, unit);
        EXPECT_EQ(fastest, unit == SpeedUnit::cpr ? 100.0 : 50000.0);
        const double none = cleanPrice(ginnieNine, midMonth, unit, 0.0, 8.0);
        const double all = cleanPrice(ginnieNine, midMonth, unit, fastest, 8.0);
        ASSERT_LT(all - 0.25, parPrice(ginnieNine, midMonth));
        const ImpliedSpeed slow = impliedPoolSpeed(ginnieNine, midMonth, none + 0.25, 8.0, unit);
        const ImpliedSpeed underPar = impliedPoolSpeed(ginnieNine, midMonth, all - 0.25, 8.0, unit);
        EXPECT_EQ(slow.end, ImpliedSpeedEnd::belowRange);
        EXPECT_EQ(underPar.end, ImpliedSpeedEnd::noSpeed);
        for (const ImpliedSpeed& verdict : {slow, underPar}) {
            EXPECT_EQ(verdict.speed, 0.0);
            EXPECT_FALSE(impliedSpeedMessage(verdict).empty());
        }
    }
    EXPECT_EQ(fastestSpeed(seasonedPremium, SpeedUnit::psa), 1666.7);
    EXPECT_THROW(impliedPoolSpeed(ginnieNine, midMonth, 0.0, 8.0, SpeedUnit::cpr), std::invalid_argument);
    EXPECT_THROW(impliedPoolSpeed(ginnieNine, midMonth, 100.0, -250.0, SpeedUnit::psa), std::invalid_argument);
}

// Nothing prices a premium at or above the par yield, nor a discount at or
// below it; at the par yield only the par price, which every speed gives.
// A new 9.0 % pool settled on the 1st: with a 45-day delay its par price is
// about 99.65, with 31 days (the first flow a month on) exactly 100.
TEST(ImpliedPoolSpeed, VerdictsFromTheSidesOfPar) {
    const PoolTerms nine{1.0, 9.0, 9.0, 360, 0};
    const double par = bondEquivalentOf(9.0);
    const struct {
        const char* what;
        int delay;
        double price;
        double yield;
        ImpliedSpeedEnd end;
    } cases[] = {
        {"premium above the par yield", 45, 105.0, 12.0, ImpliedSpeedEnd::noSpeed},
        {"premium at the par yield", 45, 105.0, par, ImpliedSpeedEnd::noSpeed},
        {"discount below the par yield", 45, 95.0, 8.0, ImpliedSpeedEnd::noSpeed},
        {"par price at the par yield", 31, 100.0, par, ImpliedSpeedEnd::everySpeed},
    };
    for (const auto& c : cases) {
        for (const SpeedUnit unit : {SpeedUnit::cpr, SpeedUnit::psa}) {
            const ImpliedSpeed found = impliedPoolSpeed(nine, {{1999, 3, 1}, c.delay}, c.price, c.yield, unit);
            EXPECT_EQ(found.end, c.end) << c.what;
            EXPECT_EQ(found.speed, 0.0) << c.what;
            EXPECT_FALSE(impliedSpeedMessage(found).empty()) << c.what;
        }
    }
}

// Between par and the price of the whole pool prepaid at once the price
// needs more than all: a discount above that price at a yield above par (30
// %), a premium below it at a yield under par (8 %). Par is the price at the
// par yield, not at the quoted one.
TEST(ImpliedPoolSpeed, BetweenParAndAllAtOnceIsAboveRange) {
    const double par = parPrice(ginnieNine, midMonth);  // 99.401736
    for (const SpeedUnit unit : {SpeedUnit::cpr, SpeedUnit::psa}) {
        for (const double yield : {30.0, 8.0}) {
            const double all = cleanPrice(ginnieNine, midMonth, unit, fastestSpeed(ginnieNine, unit), yield);
            const double price = (all + par) / 2.0;  // 98.284 at 30 %, 99.469 at 8 %
            EXPECT_EQ(impliedPoolSpeed(ginnieNine, midMonth, price, yield, unit).end, ImpliedSpeedEnd::aboveRange)
                << yield << " % at " << price;
        }
    }
}

// At the par yield, a pool whose first flow comes a month after settlement
// has a par price of exactly 100, which at 6.5 % works out a unit in the last
// place below it: 100 is still par.
TEST(ImpliedPoolSpeed, ParAtTheParYieldWhateverTheLastBit) {
    const PoolTerms pool{1.0, 7.0, 6.5, 360, 0};
    const ImpliedSpeed found = impliedPoolSpeed(pool, {{1999, 3, 1}, 31}, 100.0, bondEquivalentOf(6.5), SpeedUnit::cpr);
    EXPECT_EQ(found.end, ImpliedSpeedEnd::everySpeed);
}

}  // namespace
}  // namespace zembranox::engine

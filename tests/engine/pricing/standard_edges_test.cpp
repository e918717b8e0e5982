// Pools priced at the edges of the standard's formulas: each figure from the
// reference computation of them (tests/reference/standard_edges.py), shown
// to the decimals the tools print.
#include "engine/pricing/pool_pricing.hpp"

#include "engine/common/printed.hpp"
#include "engine/pricing/total_return.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace zembranox::engine {
namespace {

const PoolTerms ginnieNine{1.0, 9.5, 9.0, 360, 0};
const Speed psa150{SpeedUnit::psa, 150, {}};
const PoolQuote par{QuoteKind::price, 100.0};

PoolPricing atPar(const Settlement& settlement) { return pricePool(ginnieNine, *speedModel(psa150), settlement, par); }

// The seasoned pool the independent computation priced under defaults at a
// deeply negative yield, and a pool whose loans are all prepaid or
// liquidated by month 9, priced at -150 %: nothing after that counts.
PoolPricing deepUnderDefaults() {
    const DefaultTerms terms{{1.0, 4.089, 3.439, 167, 167}, {DefaultUnit::cdr, 28.19}, 8, 8.21, true};
    return priceWithDefaults(terms, *speedModel({SpeedUnit::psa, 60000, {}}), {{2005, 12, 5}, 55},
                             {QuoteKind::price, 127.21});
}

PoolPricing goneByMonthNine() {
    const DefaultTerms terms{{1.0, 7.3, 6.5, 300, 20}, {DefaultUnit::mdr, 5}, 8, 30.0, true};
    return priceWithDefaults(terms, *speedModel({SpeedUnit::smm, 100, {}}), {{1999, 3, 1}, 45},
                             {QuoteKind::bondEquivalentYield, -150.0});
}

// Held three months from the 1st, reinvested at 8 %, sold at the yield bought at.
TotalReturn heldThreeMonths(const Speed& speed) {
    const auto model = speedModel(speed);
    const Settlement issue{{1999, 3, 1}, 45};
    const double bought = pricePool(ginnieNine, *model, issue, par).bondEquivalentYield;
    return totalReturn(ginnieNine, *model, issue, par, {{1999, 6, 1}, 8.0, bought});
}

struct Edge {
    const char* what;
    std::function<double()> figure;
    int decimals;
    double expected;
};

void PrintTo(const Edge& e, std::ostream* out) { *out << e.what; }

class PricingEdges : public ::testing::TestWithParam<Edge> {};

TEST_P(PricingEdges, GiveTheReferenceFigure) {
    const Edge& e = GetParam();
    const double figure = e.figure();
    EXPECT_EQ(printed(figure, e.decimals), e.expected) << figure;
}

// A 60-day delay pays on the 30th of the next month, in February its last
// day, but 59 days of 30/360 after the 1st all the same. The last of
// February 1999 and the 28th of February 2000 accrue 27 days alike and are
// discounted alike; the 31st accrues 30 and is 14 days from the 15th.
INSTANTIATE_TEST_SUITE_P(
    Standard, PricingEdges,
    ::testing::Values(
        Edge{"deep under defaults: yield", [] { return deepUnderDefaults().bondEquivalentYield; }, 5, -102.86897},
        Edge{"deep under defaults: duration", [] { return deepUnderDefaults().measures.macaulayDuration; }, 5, 0.18011},
        Edge{"nothing after the pool is gone", [] { return goneByMonthNine().price; }, 6, 165.992737},
        Edge{"paid off before the horizon", [] { return heldThreeMonths({SpeedUnit::cpr, 100, {}}).totalReturn; }, 5,
             1.76490},
        Edge{"all but paid off", [] { return heldThreeMonths({SpeedUnit::cpr, 99.999, {}}).totalReturn; }, 5, 1.83196},
        Edge{"60 days from January", [] { return atPar({{1999, 1, 1}, 60}).bondEquivalentYield; }, 5, 9.03965},
        Edge{"60 days from March", [] { return atPar({{1999, 3, 1}, 60}).bondEquivalentYield; }, 5, 9.03965},
        Edge{"the last of February", [] { return atPar({{1999, 2, 28}, 45}).bondEquivalentYield; }, 5, 9.10586},
        Edge{"the 28th of a leap February", [] { return atPar({{2000, 2, 28}, 45}).bondEquivalentYield; }, 5, 9.10586},
        Edge{"the 31st", [] { return atPar({{1999, 3, 31}, 45}).bondEquivalentYield; }, 5, 9.10581}));

// A price above what the flows are worth at any yield above -200 % is
// refused with its reason, never priced at the search's floor. At 100 CPR a
// new pool pays 100.75 per 100 44 days on, worth 10,000 only 1.3e-6 above
// -200 % and 1,000,000 nowhere a double can tell from it.
TEST(PricingEdges, APriceNoYieldGivesIsRefused) {
    const auto allAtOnce = speedModel({SpeedUnit::cpr, 100, {}});
    const Settlement issue{{1999, 3, 1}, 45};
    EXPECT_GT(pricePool(ginnieNine, *allAtOnce, issue, {QuoteKind::price, 1e4}).bondEquivalentYield, -200.0);
    for (const double price : {1e6, 1e300}) {
        try {
            pricePool(ginnieNine, *allAtOnce, issue, {QuoteKind::price, price});
            ADD_FAILURE() << price << " was priced";
        } catch (const std::invalid_argument& refused) {
            EXPECT_EQ(std::string(refused.what()), priceAboveEveryYield) << price;
        }
    }
}

// What cannot be computed says why: effective measures with no yield 10 bp
// below, a sale with nothing left to sell, a horizon no later than
// settlement on 30/360, a shift out of its range.
TEST(PricingEdges, AFigureThatCannotBeComputedSaysWhy) {
    const PoolPricing low = pricePool(ginnieNine, *speedModel({SpeedUnit::cpr, 100, {}}), {{1999, 3, 1}, 45},
                                      {QuoteKind::bondEquivalentYield, -199.95});
    EXPECT_TRUE(std::isnan(low.effective.duration) && std::isnan(low.effective.convexity));
    EXPECT_EQ(low.effective.problem, "no effective measures: the yield less the shift is not above -200 %");
    EXPECT_TRUE(atPar({{1999, 3, 1}, 45}).effective.problem.empty());
    const TotalReturn paidOff = heldThreeMonths({SpeedUnit::cpr, 100, {}});
    EXPECT_EQ(paidOff.horizonFactor, 0.0);
    EXPECT_TRUE(std::isnan(paidOff.salePrice));
    EXPECT_EQ(paidOff.message, "nothing is sold: the pool has paid off by the horizon");
    EXPECT_TRUE(heldThreeMonths(psa150).message.empty());
    // The 31st has accrued the whole month: the 1st after it is no later on 30/360.
    EXPECT_EQ(horizonProblem({{1999, 4, 1}, 8.0, 9.0}, ginnieNine, {{1999, 3, 31}, 45}),
              "horizon must fall a 30/360 day or more after settlement (a 31st and the next day are one)");
    EXPECT_TRUE(horizonProblem({{1999, 4, 2}, 8.0, 9.0}, ginnieNine, {{1999, 3, 31}, 45}).empty());
    for (const double shift : {0.0, 10000.0}) {
        EXPECT_EQ(shiftProblem(shift), "shift must be above 0 and below 10000 basis points") << shift;
    }
    EXPECT_TRUE(shiftProblem(9999.0).empty());
}

}  // namespace
}  // namespace zembranox::engine

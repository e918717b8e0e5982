// A pool's OAS against the invariants the model implies: a speed that
// ignores rates has no option (its OAS is its Z-spread to Monte Carlo error,
// and exactly so without volatility); a premium pool under the refinancing
// model pays for its borrowers' option, the more the more volatile rates
// are, and its convexity is negative; the price at the OAS is the price; the
// same seed gives the same bits on any thread.
#include "rates/oas.hpp"

#include "engine/flows/refinance_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zembranox::rates {
namespace {

using namespace engine;

const Curve& treasuries() {
    static const Curve curve = Curve::fromParYields({0.5, 1, 2, 5, 10, 30}, {4.6, 4.8, 5.0, 5.2, 6.0, 6.5}, 2);
    return curve;
}

// Ten-year zero rate about 6.05 % plus the 1.7 % spread: a 9.5 % pool is
// about 1.75 points in the money, a 6 % one out of it.
const Settlement settled{{1999, 3, 1}, 45};
const PoolTerms premium{1.0, 9.5, 9.0, 360, 0};
const PoolTerms discount{1.0, 6.0, 5.5, 360, 0};
const RefinanceModel refinancing({});
const auto psa150 = speedModel({SpeedUnit::psa, 150.0, {}});

OasFigures oasOf(const PoolTerms& terms, const PrepaymentModel& model, double sigma, double price,
                 int paths = 512, std::uint64_t seed = 1, OasOptions options = {}) {
    const RateScenarios scenarios(HullWhite(treasuries(), 0.05, sigma), paths, seed);
    return poolOas({terms, settled, &model}, price, scenarios, options);
}

TEST(PoolOas, ASpeedThatIgnoresRatesHasNoOption) {
    const OasFigures f = oasOf(premium, *psa150, 0.015, 100.0);
    EXPECT_GT(f.stdError, 0.0);
    EXPECT_LE(std::abs(f.oas - f.zSpread), 3 * f.stdError) << f.oas << " " << f.zSpread;
    // With no volatility every path is the forward path: one equation, solved twice.
    const OasFigures still = oasOf(premium, *psa150, 0.0, 100.0);
    EXPECT_NEAR(still.oas, still.zSpread, 1e-8);
    EXPECT_NEAR(still.optionCost, 0.0, 1e-8);
    EXPECT_EQ(still.zSpread, f.zSpread);
}

TEST(PoolOas, APremiumPoolsOptionCostsMoreAsRatesGetMoreVolatile) {
    double before = 0.0;
    for (const double sigma : {0.0, 0.005, 0.01, 0.015}) {
        const OasFigures f = oasOf(premium, refinancing, sigma, 104.0);
        if (sigma == 0.0) {
            EXPECT_NEAR(f.optionCost, 0.0, 1e-8);
        } else {
            EXPECT_GT(f.optionCost, before + 3 * f.stdError) << sigma;
            EXPECT_LT(f.effectiveConvexity, 0.0) << sigma;
        }
        before = f.optionCost;
    }
}

TEST(PoolOas, ThePriceAtTheOasIsThePrice) {
    const RateScenarios scenarios(HullWhite(treasuries(), 0.05, 0.01), 256, 5);
    for (const PoolTerms& terms : {premium, discount}) {
        const OasPool pool{terms, settled, &refinancing};
        const OasFigures f = poolOas(pool, 101.25, scenarios);
        const OasPrice p = priceAtPoolOas(pool, f.oas, scenarios);
        EXPECT_NEAR(p.price, 101.25, 1e-9);
        EXPECT_NEAR(p.price + p.accrued, f.fullPrice, 1e-9);
        // The price's error is the OAS's through the price's slope in the spread.
        EXPECT_GT(p.stdError, 0.0);
    }
}

TEST(PoolOas, KeyRateDurationsAddUpToTheEffectiveDuration) {
    OasOptions options;
    options.keyRateTenors = {2, 5, 10, 30};
    const OasFigures f = oasOf(premium, refinancing, 0.01, 102.0, 256, 3, options);
    ASSERT_EQ(f.keyRateDurations.size(), 4u);
    // The triangles add up to a parallel shift at every time; what is left is
    // the prices' curvature across the key rates, of the order of the shift squared.
    const double sum = std::accumulate(f.keyRateDurations.begin(), f.keyRateDurations.end(), 0.0);
    EXPECT_NEAR(sum, f.effectiveDuration, 0.02 * f.effectiveDuration);
    EXPECT_GT(f.effectiveDuration, 0.0);
}

TEST(PoolOas, TheSameSeedGivesTheSameBitsOnEveryThread) {
    const RateScenarios scenarios(HullWhite(treasuries(), 0.05, 0.012), 128, 99);
    const OasPool pool{premium, settled, &refinancing};
    const OasFigures alone = poolOas(pool, 103.0, scenarios);
    std::vector<OasFigures> threaded(4);
    std::vector<std::thread> threads;
    for (auto& f : threaded) threads.emplace_back([&] { f = poolOas(pool, 103.0, scenarios); });
    for (auto& t : threads) t.join();
    for (const OasFigures& f : threaded) {
        EXPECT_EQ(f.oas, alone.oas);
        EXPECT_EQ(f.effectiveDuration, alone.effectiveDuration);
        EXPECT_EQ(f.stdError, alone.stdError);
    }
    // Another seed: other numbers, the same figure to within the errors.
    const RateScenarios other(HullWhite(treasuries(), 0.05, 0.012), 128, 100);
    const OasFigures f = poolOas(pool, 103.0, other);
    EXPECT_NE(f.oas, alone.oas);
    EXPECT_LE(std::abs(f.oas - alone.oas), 3 * std::hypot(f.stdError, alone.stdError));
}

TEST(PoolOas, RefusesWhatItCannotRun) {
    const HullWhite model(treasuries(), 0.05, 0.01);
    EXPECT_EQ(pathCountProblem(7), "the paths must be an even number, 4 to 1048576 (antithetic pairs)");
    EXPECT_EQ(pathCountProblem(2), pathCountProblem(7));
    EXPECT_EQ(pathCountProblem(4), "");
    EXPECT_THROW(RateScenarios(model, 3, 1), std::invalid_argument);
    EXPECT_THROW(RateScenarios(model, 8, 1, {0.0, 1.7}), std::invalid_argument);
    const RateScenarios scenarios(model, 8, 1);
    const OasPool pool{premium, settled, &refinancing};
    EXPECT_THROW(poolOas(pool, 0.0, scenarios), std::invalid_argument);
    EXPECT_THROW(poolOas(pool, 100.0, scenarios, {0.0, {}}), std::invalid_argument);
    EXPECT_THROW(poolOas(pool, 100.0, scenarios, {25.0, {5, 2}}), std::invalid_argument);
    EXPECT_THROW(poolOas({premium, settled, nullptr}, 100.0, scenarios), std::invalid_argument);
    EXPECT_THROW(priceAtPoolOas(pool, NAN, scenarios), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::rates

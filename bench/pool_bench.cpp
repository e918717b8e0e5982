// Pricing a pool from settlement, and its implied speeds beside the plain
// C-style floor of the same search, so that their ratio shows in one run.
#include "engine/pricing/pool_pricing.hpp"
#include "engine/pricing/implied_speed.hpp"
#include "plain_implied_speed.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace zembranox::engine;

// A new Ginnie I 9.0 % pool of 9.5 % loans, settling mid-month.
const PoolTerms pool{1e6, 9.5, 9.0, 360, 0};
const Settlement settlement{{1999, 3, 12}, 45};
constexpr double price = 101.25;
constexpr double yield = 8.75;

void BM_PricePool(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(pricePool(pool, *speedModel({SpeedUnit::psa, 150.0, {}}), settlement,
                                           {QuoteKind::price, price}));
    }
}
BENCHMARK(BM_PricePool);

void impliedEngine(benchmark::State& state, SpeedUnit model) {
    for (auto _ : state) benchmark::DoNotOptimize(impliedPoolSpeed(pool, settlement, price, yield, model));
}

void impliedPlain(benchmark::State& state, SpeedUnit model) {
    const SettlementTiming timing = settlementTiming(settlement);
    const double full = price + pool.netCoupon * timing.accruedDays / 360.0;
    const double engine = impliedPoolSpeed(pool, settlement, price, yield, model).speed;
    for (auto _ : state) {
        const double speed = plainImpliedPoolSpeed(pool.grossCoupon, pool.netCoupon, pool.remainingMonths, pool.age,
                                                   timing.firstFlowYears, full, yield, model == SpeedUnit::psa);
        if (speed != engine) {
            state.SkipWithError("the plain version should give the engine's speed");
            break;
        }
        benchmark::DoNotOptimize(speed);
    }
}

void BM_ImpliedPoolCpr(benchmark::State& state) { impliedEngine(state, SpeedUnit::cpr); }
void BM_ImpliedPoolCprPlainC(benchmark::State& state) { impliedPlain(state, SpeedUnit::cpr); }
void BM_ImpliedPoolPsa(benchmark::State& state) { impliedEngine(state, SpeedUnit::psa); }
void BM_ImpliedPoolPsaPlainC(benchmark::State& state) { impliedPlain(state, SpeedUnit::psa); }
BENCHMARK(BM_ImpliedPoolCpr);
BENCHMARK(BM_ImpliedPoolCprPlainC);
BENCHMARK(BM_ImpliedPoolPsa);
BENCHMARK(BM_ImpliedPoolPsaPlainC);

}  // namespace

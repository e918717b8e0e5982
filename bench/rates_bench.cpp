// A pool's Z-spread beside its yield at a price, from the same 360 months
// of flows at 150 PSA; both spreads together; a Treasury curve built; and
// 360 discount factors read off it.
#include "engine/flows/pass_through.hpp"
#include "engine/pricing/yield_pricing.hpp"
#include "rates/curve_axis.hpp"
#include "rates/pool_spreads.hpp"
#include "rates/z_spread.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace zembranox;

const engine::PoolTerms pool{1.0, 9.5, 9.0, 360, 0};
const engine::Settlement settlement{{1999, 3, 1}, 45};
const std::vector<double> tenors{1.0 / 12, 0.25, 0.5, 1, 2, 3, 5, 7, 10, 20, 30};
const std::vector<double> parYields{5.30, 5.35, 5.40, 5.45, 5.60, 5.70, 5.85, 5.95, 6.05, 6.40, 6.35};

const rates::Curve& treasuries() {
    static const rates::Curve curve = rates::Curve::fromParYields(tenors, parYields, 2);
    return curve;
}

void BM_PoolYieldAtPrice(benchmark::State& state) {
    const auto speed = engine::speedModel({engine::SpeedUnit::psa, 150.0, {}});
    engine::CashFlows flows;
    for (auto _ : state) {
        engine::passThroughFlows(flows, pool, *speed);
        benchmark::DoNotOptimize(engine::yieldAtFullPrice({&flows, 1, 44.0 / 360}, 100.0));
    }
}
BENCHMARK(BM_PoolYieldAtPrice);

void BM_PoolZSpread(benchmark::State& state) {
    const auto speed = engine::speedModel({engine::SpeedUnit::psa, 150.0, {}});
    engine::CashFlows flows;
    std::vector<double> years(360), amounts(360);
    for (auto _ : state) {
        engine::passThroughFlows(flows, pool, *speed);
        rates::poolFlowYears(settlement, years);
        for (std::size_t k = 0; k < amounts.size(); ++k) amounts[k] = 100.0 * flows.months[k].cashFlow;
        benchmark::DoNotOptimize(rates::zSpread(treasuries(), {years, amounts}, 100.0));
    }
}
BENCHMARK(BM_PoolZSpread);

// With the standard's figures at the price and the spread to the curve.
void BM_PoolSpreads(benchmark::State& state) {
    const auto speed = engine::speedModel({engine::SpeedUnit::psa, 150.0, {}});
    engine::CashFlows flows;
    for (auto _ : state) {
        engine::passThroughFlows(flows, pool, *speed);
        benchmark::DoNotOptimize(rates::poolSpreads(flows, 9.0, settlement, 100.0, treasuries(), rates::semiAnnual));
    }
}
BENCHMARK(BM_PoolSpreads);

void BM_CurveFromParYields(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rates::Curve::fromParYields(tenors, parYields, 2));
}
BENCHMARK(BM_CurveFromParYields);

void BM_CurveDiscounts360(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0.0;
        for (int m = 1; m <= 360; ++m) sum += treasuries().discount(m / 12.0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CurveDiscounts360);

}  // namespace

// The standard's figures a pool file asks for, row by row: a month's speed
// from two factors, six months' by iteration, a group's, and 360 months of
// flows with defaults, and the pool priced on them.
#include "engine/flows/default_flows.hpp"
#include "engine/pricing/pool_pricing.hpp"
#include "engine/history/period_speed.hpp"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace zembranox::engine;

// The market's one-month example pool.
const PoolRecord example{9.5, 359, 344, 16, 0.85150625, 0.84732282, 25e6};

void BM_OneMonthSpeed(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(factorSpeed(example, 1));
}
BENCHMARK(BM_OneMonthSpeed);

void BM_SixMonthSpeed(benchmark::State& state) {
    PoolRecord pool = example;
    pool.endFactor = 0.82604210;
    for (auto _ : state) benchmark::DoNotOptimize(factorSpeed(pool, 6));
}
BENCHMARK(BM_SixMonthSpeed);

void BM_PeriodSpeedOfTenPools(benchmark::State& state) {
    std::array<PoolRecord, 10> pools;
    pools.fill(example);
    for (std::size_t i = 0; i < pools.size(); ++i) *pools[i].loanAge += static_cast<int>(3 * i);
    for (auto _ : state) benchmark::DoNotOptimize(periodSpeed(pools, 1));
}
BENCHMARK(BM_PeriodSpeedOfTenPools);

void BM_DefaultFlows360(benchmark::State& state) {
    const DefaultTerms terms{{1e8, 8.0, 8.0, 360, 0}, {DefaultUnit::sda, 100}, 12, 20, true};
    const auto prepayment = speedModel({SpeedUnit::psa, 150, {}});
    DefaultRun run;
    for (auto _ : state) {
        defaultFlows(run, terms, *prepayment);
        benchmark::DoNotOptimize(run.totals);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DefaultFlows360);

// Beside BM_PricePool: the same measures on the investor's flows under defaults.
void BM_PriceWithDefaults360(benchmark::State& state) {
    const DefaultTerms terms{{1.0, 8.0, 8.0, 360, 0}, {DefaultUnit::sda, 100}, 12, 20, true};
    const auto prepayment = speedModel({SpeedUnit::psa, 150, {}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(priceWithDefaults(terms, *prepayment, {{1999, 3, 1}, 55}, {QuoteKind::price, 100.0}));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PriceWithDefaults360);

}  // namespace

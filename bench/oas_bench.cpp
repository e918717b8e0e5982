// Option-adjusted spreads: the normals of 1,024 paths of 360 months drawn
// once; one pool's price at an OAS (one pass over the paths: what the OAS
// search itself costs), its OAS with every figure (the Z-spread and three
// passes: at the curve and shifted down and up), beside the floor of a plain
// loop making the library calls a path-month needs and nothing else; and a
// book of pools on 1 to 8 threads, for its scaling across jobs.
#include "engine/flows/refinance_model.hpp"
#include "rates/oas.hpp"
#include "records/oas_request.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zembranox;

const std::vector<double> tenors{1.0 / 12, 0.25, 0.5, 1, 2, 3, 5, 7, 10, 20, 30};
const std::vector<double> parYields{5.30, 5.35, 5.40, 5.45, 5.60, 5.70, 5.85, 5.95, 6.05, 6.40, 6.35};
const engine::Settlement settlement{{1999, 3, 1}, 45};
const engine::PoolTerms premium{1.0, 7.5, 7.0, 360, 0};

rates::HullWhite model() { return {rates::Curve::fromParYields(tenors, parYields, 2), 0.05, 0.01}; }

// Drawn before the timing starts, as every pool of a book after the first finds them.
const rates::RateScenarios& scenarios() {
    static const rates::RateScenarios s(model(), 1024, 1);
    static const auto drawn = s.normals(360);
    return s;
}

void BM_PathNormals(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rates::PathNormals(512, 360, 1));
}
BENCHMARK(BM_PathNormals)->Unit(benchmark::kMillisecond);

void BM_PoolPriceAtOas(benchmark::State& state) {
    const engine::RefinanceModel refinancing({});
    for (auto _ : state) {
        benchmark::DoNotOptimize(rates::priceAtPoolOas({premium, settlement, &refinancing}, 80.0, scenarios()));
    }
}
BENCHMARK(BM_PoolPriceAtOas)->Unit(benchmark::kMillisecond);

void BM_PoolOasFigures(benchmark::State& state) {
    const engine::RefinanceModel refinancing({});
    for (auto _ : state) {
        benchmark::DoNotOptimize(rates::poolOas({premium, settlement, &refinancing}, 101.0, scenarios()));
    }
}
BENCHMARK(BM_PoolOasFigures)->Unit(benchmark::kMillisecond);

// The floor: for each of 1,024 x 360 path-months, the two library calls its
// figures need (exp of the path's log discount; atan of the incentive for
// the refinancing's SMM), on independent arguments so that nothing waits, and
// the few products that tie them together.
void BM_PathMonthFloor(benchmark::State& state) {
    std::vector<double> incentive(1024 * 360), logDiscount(incentive.size());
    for (std::size_t i = 0; i < incentive.size(); ++i) {
        incentive[i] = -2.0 + 4.0 * static_cast<double>(i % 977) / 977.0;
        logDiscount[i] = -0.0004 * static_cast<double>(i % 360);
    }
    for (auto _ : state) {
        double sum = 0.0;
        for (std::size_t i = 0; i < incentive.size(); ++i) {
            const double smm = 0.005 + 0.056 * (0.5 + std::atan(2.0 * (incentive[i] - 1.25)) / 3.141592653589793);
            sum += smm * std::exp(logDiscount[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PathMonthFloor)->Unit(benchmark::kMillisecond);

// 48 pools of a book, every figure, on `jobs` threads.
void BM_OasBook(benchmark::State& state) {
    static const records::OasSetup setup{
        std::make_shared<const rates::RateScenarios>(model(), 1024, 1), engine::RefinanceParameters{}, {}};
    static std::vector<std::string> grosses, prices;
    std::vector<std::vector<records::PoolField>> rows;
    for (int i = 0; i < 48; ++i) {
        grosses.push_back(std::to_string(6.0 + 0.1 * i));
        prices.push_back(std::to_string(96.0 + 0.2 * i));
    }
    for (int i = 0; i < 48; ++i) {
        rows.push_back({{"settle", "1999-03-01"}, {"delay", "45"}, {"gross", grosses[i]}, {"net", "5.5"},
                        {"wam", "360"}, {"price", prices[i]}});
    }
    records::computeOasBook(records::OasComputation::oas, rows, setup, 1);  // the normals drawn
    for (auto _ : state) {
        benchmark::DoNotOptimize(records::computeOasBook(records::OasComputation::oas, rows, setup,
                                                         static_cast<int>(state.range(0))));
    }
    state.SetItemsProcessed(state.iterations() * 48);
}
BENCHMARK(BM_OasBook)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

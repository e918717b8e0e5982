// The engine's hot paths, and the whole analysis beside a plain C-style
// version of the same arithmetic so that their ratio shows in one run.
#include "engine/annual/cash_flow_schedule.hpp"
#include "engine/desk/desk.hpp"
#include "engine/numerics/irr.hpp"
#include "engine/annual/loan_analysis.hpp"
#include "plain_implied_speed.hpp"
#include "plain_reference.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace zembranox::engine;
using zembranox::engine::LoanTerms;

// The worked example, a premium purchase whose search takes eleven trials.
constexpr LoanTerms workedExample{100000, 9.5f, 300, 8.37f, 105000};
// The same loan over 360 months, for 361 flows.
constexpr LoanTerms fullLife{100000, 9.5f, 360, 8.37f, 105000};
constexpr double irrGuess = 0.008333333767950535;

void BM_ComputeIrr(benchmark::State& state) {
    Schedule schedule;
    const int count = buildSchedule(schedule, fullLife, monthlyRate(fullLife.statedRate), 50.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(schedule.irrFlows.data());
        IrrResult result = computeIrr(schedule.irrFlows.data(), static_cast<std::int16_t>(count), irrGuess);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ComputeIrr);

void BM_BuildSchedule(benchmark::State& state) {
    Schedule schedule;
    const double rate = monthlyRate(fullLife.statedRate);
    for (auto _ : state) {
        schedule.clear();
        benchmark::DoNotOptimize(buildSchedule(schedule, fullLife, rate, 50.0f));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildSchedule);

void BM_FullAnalysis(benchmark::State& state) {
    Schedule schedule;
    QuietObserver quiet;
    for (auto _ : state) {
        const LoanAnalysis analysis = analyseLoan(workedExample, schedule, quiet);
        if (analysis.end != AnalysisEnd::result || analysis.impliedPrepay != 13.3f) {
            state.SkipWithError("the worked example should end at 13.3");
            break;
        }
        benchmark::DoNotOptimize(analysis);
    }
}
BENCHMARK(BM_FullAnalysis);

void BM_FullAnalysisPlainC(benchmark::State& state) {
    static double monthFlow[361], monthEndBalance[361], irrFlows[362];
    const LoanTerms& t = workedExample;
    for (auto _ : state) {
        const float implied = plainFullAnalysis(t.principalBalance, t.statedRate, t.remainingMonths, t.requiredYield,
                                                t.pricePaid, monthFlow, monthEndBalance, irrFlows);
        if (implied != 13.3f) {
            state.SkipWithError("the plain version should end at 13.3");
            break;
        }
        benchmark::DoNotOptimize(implied);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullAnalysisPlainC);

// The desk figures of one loan at one speed, in each convention: what the
// batch tool's --desk asks for each row besides the implied speeds.
void BM_DeskFigures(benchmark::State& state) {
    const DeskTerms terms{fullLife, {}, 0};
    constexpr SpeedUnit units[] = {SpeedUnit::annual, SpeedUnit::cpr, SpeedUnit::psa};
    const Speed speed{units[state.range(0)], 13.3, {}};
    for (auto _ : state) benchmark::DoNotOptimize(deskFigures(terms, speed));
}
BENCHMARK(BM_DeskFigures)->Arg(0)->Arg(1)->Arg(2)->ArgName("annual0_cpr1_psa2");

void BM_ImpliedCpr(benchmark::State& state) {
    const DeskTerms terms{fullLife, {}, 0};
    for (auto _ : state) benchmark::DoNotOptimize(impliedCpr(terms));
}
BENCHMARK(BM_ImpliedCpr);

void BM_ImpliedPsa(benchmark::State& state) {
    const DeskTerms terms{fullLife, {}, 0};
    for (auto _ : state) benchmark::DoNotOptimize(impliedPsa(terms));
}
BENCHMARK(BM_ImpliedPsa);

// The same searches as one plain C routine each, folded the same way.
void impliedDeskPlain(benchmark::State& state, bool psa) {
    const DeskTerms terms{fullLife, {}, 0};
    const LoanTerms& t = terms.loan;
    const double engine = (psa ? impliedPsa(terms) : impliedCpr(terms)).speed;
    for (auto _ : state) {
        const double speed = plainImpliedDeskSpeed(t.principalBalance, t.statedRate, t.statedRate,
                                                   static_cast<int>(t.remainingMonths), 0, t.requiredYield,
                                                   t.pricePaid, psa);
        if (speed != engine) {
            state.SkipWithError("the plain version should give the engine's speed");
            break;
        }
        benchmark::DoNotOptimize(speed);
    }
}

void BM_ImpliedCprPlainC(benchmark::State& state) { impliedDeskPlain(state, false); }
void BM_ImpliedPsaPlainC(benchmark::State& state) { impliedDeskPlain(state, true); }
BENCHMARK(BM_ImpliedCprPlainC);
BENCHMARK(BM_ImpliedPsaPlainC);

// A desk's usual table: nine prices by seven speeds.
void BM_PriceYieldTable(benchmark::State& state) {
    const DeskTerms terms{fullLife, {}, 0};
    const std::vector<double> prices{96, 97, 98, 99, 100, 101, 102, 103, 104};
    const std::vector<Speed> speeds{{SpeedUnit::psa, 0, {}},   {SpeedUnit::psa, 50, {}},  {SpeedUnit::psa, 100, {}},
                                    {SpeedUnit::psa, 150, {}}, {SpeedUnit::psa, 200, {}}, {SpeedUnit::psa, 300, {}},
                                    {SpeedUnit::psa, 500, {}}};
    for (auto _ : state) benchmark::DoNotOptimize(priceYieldTable(terms, prices, speeds));
}
BENCHMARK(BM_PriceYieldTable);

}  // namespace

BENCHMARK_MAIN();

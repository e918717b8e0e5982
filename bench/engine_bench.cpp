// The engine's hot paths, and the whole analysis beside a plain C-style
// version of the same arithmetic so that their ratio shows in one run.
#include "analysis/baseline_yields.hpp"
#include "analysis/cash_flow_schedule.hpp"
#include "analysis/irr.hpp"
#include "analysis/prepay_search.hpp"
#include "plain_reference.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace zembranox::analysis;
using zembranox::entry::LoanTerms;

// The worked example, a premium purchase whose search takes eleven trials.
constexpr LoanTerms workedExample{100000, 9.5f, 300, 8.37f, 105000};
// The same loan over 360 months, for 361 flows.
constexpr LoanTerms fullLife{100000, 9.5f, 360, 8.37f, 105000};
constexpr double irrGuess = 0.008333333767950535;

class SilentObserver final : public SearchObserver {
public:
    void checkpoint() override {}
    void trialEvaluated(float, double) override {}
    void redraw(float, double) override {}
};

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
    SilentObserver observer;
    const LoanTerms& t = workedExample;
    for (auto _ : state) {
        const double payment = levelPayment(t.principalBalance, monthlyRate(t.statedRate), t.remainingMonths);
        const auto noPrepay = yieldNoPrepay(t, payment);
        const auto twoPayments = yieldTwoPayments(t);
        if (!noPrepay || !twoPayments || !yieldAttainable(t, *noPrepay, *twoPayments)) {
            state.SkipWithError("the worked example should reach its search");
            break;
        }
        const SearchOutcome outcome = runPrepaySearch(schedule, t, observer);
        if (outcome.impliedPrepay != 13.3f) {
            state.SkipWithError("the worked example should end at 13.3");
            break;
        }
        benchmark::DoNotOptimize(outcome);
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

}  // namespace

BENCHMARK_MAIN();

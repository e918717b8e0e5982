// The frame path of the Python module beside the engine alone: the same
// loans read from float64 columns, checked, analysed and written to result
// columns, on one thread and on several.
#include "engine/annual/loan_analysis.hpp"
#include "engine/annual/term_checks.hpp"
#include "python/frame_analysis.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zembranox;

constexpr std::size_t bookSize = 100'000;

// A book as a frame holds it: the worked example's terms, or the same loan
// with yields from 6.00 to 9.49 (searches of every length, and unattainable
// yields above 8.90, the yield with no prepayment).
struct Book {
    explicit Book(bool varied) : principal(bookSize, 100000), rate(bookSize, 9.5), months(bookSize, 300),
                                 yield(bookSize, 8.37), price(bookSize, 105000) {
        for (std::size_t i = 0; varied && i < bookSize; ++i) yield[i] = (600.0 + static_cast<double>(i % 350)) / 100.0;
    }
    std::vector<double> principal, rate, months, yield, price;

    python::FrameColumns columns() const {
        return {{std::span<const double>(principal), std::span<const double>(rate), std::span<const double>(months),
                 std::span<const double>(yield), std::span<const double>(price)},
                bookSize};
    }
    engine::LoanTerms terms(std::size_t i) const {
        return {principal[i], static_cast<float>(rate[i]), static_cast<float>(months[i]), static_cast<float>(yield[i]),
                price[i]};
    }
};

void countLoans(benchmark::State& state) {
    state.counters["loans/s"] = benchmark::Counter(static_cast<double>(bookSize), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["per loan"] = benchmark::Counter(static_cast<double>(bookSize),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The engine's own cost on the same book, one thread: the yardstick.
void engineOnBook(benchmark::State& state, bool varied) {
    const Book book(varied);
    auto schedule = std::make_unique<engine::Schedule>();
    engine::QuietObserver quiet;
    for (auto _ : state) {
        for (std::size_t i = 0; i < bookSize; ++i) {
            const engine::LoanTerms terms = book.terms(i);
            if (!engine::checkTerms(terms).passed()) continue;
            benchmark::DoNotOptimize(engine::analyseLoan(terms, *schedule, quiet));
        }
    }
    countLoans(state);
}

// Looked at as Python looks for Ctrl+C, the rows run on threads of their own
// while this one waits: the same work, and what the looking costs.
void frameOnBook(benchmark::State& state, bool varied, bool looked = false) {
    const Book book(varied);
    const python::FrameColumns columns = book.columns();
    python::OwnedFrameResults results(bookSize, false);
    const python::KeepGoing keepGoing = [](std::size_t) { return true; };
    for (auto _ : state) {
        python::analyseFrame(columns, results.results, static_cast<int>(state.range(0)),
                             looked ? keepGoing : python::KeepGoing());
        benchmark::ClobberMemory();
    }
    if (!varied && results[records::Figure::impliedPrepay].numbers[bookSize - 1] != 13.3) {
        state.SkipWithError("the worked example should end at 13.3");
    }
    countLoans(state);
}

void BM_EngineWorkedExampleBook(benchmark::State& state) { engineOnBook(state, false); }
void BM_FrameWorkedExampleBook(benchmark::State& state) { frameOnBook(state, false); }
void BM_EngineVariedBook(benchmark::State& state) { engineOnBook(state, true); }
void BM_FrameVariedBook(benchmark::State& state) { frameOnBook(state, true); }
void BM_FrameVariedBookLookedAt(benchmark::State& state) { frameOnBook(state, true, true); }

BENCHMARK(BM_EngineWorkedExampleBook)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameWorkedExampleBook)->ArgName("jobs")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineVariedBook)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameVariedBook)->ArgName("jobs")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameVariedBookLookedAt)->ArgName("jobs")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

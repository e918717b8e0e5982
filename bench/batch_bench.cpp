// The batch tool's run over a book of loans held in memory: reading the CSV,
// the analysis and the CSV written, per row with one job beside
// BM_FullAnalysis (and with --desk), and rows per second on more threads.
#include "batch/batch_run.hpp"
#include "batch/byte_stream.hpp"
#include "batch/csv_reader.hpp"
#include "batch/header.hpp"
#include "batch/result_writer.hpp"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

using namespace zembranox::batch;

class CountingSink final : public ByteSink {
public:
    void write(std::string_view bytes) override { bytes_ += bytes.size(); }
    std::size_t bytes_ = 0;
};

class QuietRun final : public RunObserver {
public:
    void invalidRecord(const std::string&, std::string_view) override {}
    void rowsWritten(std::uint64_t, std::uint64_t) override {}
};

// The worked example again and again, with an id carried through.
std::string book(int rows) {
    std::string text = "id,principal,rate,months,yield,price\n";
    for (int i = 0; i < rows; ++i) text += "pool-" + std::to_string(i) + ",100000,9.5,300,8.37,105000\n";
    return text;
}

// One whole run over `rows` rows on `jobs` threads per iteration.
void runBook(benchmark::State& state, int rows, int jobs, bool desk = false) {
    const std::string input = book(rows);
    const std::unique_ptr<ResultWriter> writer = makeResultWriter(Format::csv, desk);
    QuietRun quiet;
    for (auto _ : state) {
        MemorySource source(input);
        CsvReader reader(source);
        CsvRecord first;
        reader.next(first);
        const HeaderReading header = readHeader(first, writer->addedNames(), desk);
        CountingSink out;
        CsvReader* inputs[] = {&reader};
        const RunCounts counts = runBatch(inputs, header.header, *writer, out, quiet, {.jobs = jobs});
        if (counts.rows != static_cast<std::uint64_t>(rows) || counts.invalid != 0) {
            state.SkipWithError("every row should be read");
            break;
        }
        benchmark::DoNotOptimize(out.bytes_);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// Seconds per row in the "row" counter, to set beside BM_FullAnalysis.
void BM_BatchRowOneJob(benchmark::State& state) {
    constexpr int rows = 4096;
    runBook(state, rows, 1);
    state.counters["row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BatchRowOneJob)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with --desk: the row's cost beside BM_BatchRowOneJob's.
void BM_BatchRowOneJobDesk(benchmark::State& state) {
    constexpr int rows = 4096;
    runBook(state, rows, 1, true);
    state.counters["row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BatchRowOneJobDesk)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rows per second (items_per_second) on N threads, up to the cores.
void BM_BatchJobs(benchmark::State& state) { runBook(state, 32768, static_cast<int>(state.range(0))); }
BENCHMARK(BM_BatchJobs)
    ->Apply([](benchmark::internal::Benchmark* b) {
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        for (int jobs = 1; jobs < cores; jobs *= 2) b->Arg(jobs);
        b->Arg(cores);
    })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

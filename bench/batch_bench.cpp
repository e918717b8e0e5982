// The batch tool's pipeline, command by command: rows per second on 1 and on
// 8 jobs over rows held in memory; the main command's row on one job with and
// without --desk, beside BM_FullAnalysis; the time from a row's arrival on a
// slow pipe to its line out; and the peak memory of the real tool over 3 GB
// of long rows and over rows of 16,378 empty fields, fed through a pipe.
#include "batch/batch_tool.hpp"
#include "batch/byte_stream.hpp"
#include "batch/inputs.hpp"
#include "batch/row_pipeline.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace zembranox::batch;
using Clock = std::chrono::steady_clock;

class CountingSink final : public ByteSink {
public:
    void write(std::string_view bytes) override { bytes_ += bytes.size(); }
    std::size_t bytes_ = 0;
};

class Quiet final : public RunObserver {
public:
    void say(std::string_view) override {}
    void rowsWritten(std::uint64_t, std::uint64_t) override {}
};

// A command's arguments and a row it computes whole, repeated `rows` times
// (about half a second of work on one job); with `groups`, each row's first
// field the number of one of that many groups, in turn.
struct Book {
    const char* name;
    std::vector<std::string_view> arguments;
    std::string header;
    std::string row;
    int rows = 65536;
    int groups = 0;
};

// The worked example; the standard's Ginnie pool at 150 PSA priced at par,
// and its spreads to a Treasury curve; its month of factors; the defaults
// example B; a pool's OAS at 1,024 paths. Each row is one the command
// computes without a problem, so the figures measure the computation.
const std::vector<Book>& books() {
    static const std::vector<Book> all{
        {"loans", {}, "id,principal,rate,months,yield,price\n", "pool,100000,9.5,300,8.37,105000\n", 8192},
        {"loans_desk", {"--desk"}, "id,principal,rate,months,yield,price\n", "pool,100000,9.5,300,8.37,105000\n", 4096},
        {"table",
         {"table", "--speeds", "0:30:10", "--prices", "103:107:1"},
         "id,principal,rate,months,yield,price\n",
         "pool,100000,9.5,300,8.37,105000\n",
         2048},
        {"price",
         {"price"},
         "pool,settle,delay,gross,net,wam,speed,price\n",
         "p,1999-03-01,45,9.5,9.0,360,150 PSA,100\n"},
        {"flows", {"flows"}, "pool,gross,net,wam,speed\n", "p,9.5,9.0,360,150 PSA\n", 4096},
        {"implied",
         {"implied"},
         "pool,settle,delay,gross,net,wam,price,yield\n",
         "p,1999-03-01,45,9.5,9.0,360,100,9.10674822\n"},
        {"total_return",
         {"total-return"},
         "settle,delay,gross,net,wam,speed,price,horizon,reinvestment\n",
         "1999-03-01,45,9.5,9.0,360,150 PSA,100,1999-06-01,8\n"},
        {"spread",
         {"spread", "--curve", ZEMBRANOX_SOURCE_DIR "/tests/batch/treasuries.csv"},
         "pool,settle,delay,gross,net,wam,speed,price\n",
         "p,1999-03-01,45,9.5,9.0,360,150 PSA,100\n",
         16384},
        {"historical_speed",
         {"historical-speed"},
         "pool,wac,original_term,wam,age,start_factor,end_factor\n",
         "p,9.5,359,344,16,0.85150625,0.84732282\n",
         2097152},
        {"period_speed",
         {"period-speed", "--group", "pool"},
         "pool,original_face,wac,original_term,wam,age,start_factor,end_factor\n",
         ",25000000,9.5,359,344,16,0.85150625,0.84732282\n",
         2097152,
         256},
        {"default_flows_totals",
         {"default-flows", "--totals"},
         "pool,balance,wac,wam,age,prepayment,default,lag,severity\n",
         "p,100000000,8,360,0,150 PSA,100 SDA,12,20\n"},
        {"oas",
         {"oas", "--curve", ZEMBRANOX_SOURCE_DIR "/tests/batch/treasuries.csv"},
         "pool,settle,delay,gross,net,wam,price\n",
         "p,1999-03-01,45,7.5,7.0,360,101\n",
         48},
    };
    return all;
}

std::string rowsOf(const Book& book, int rows) {
    std::string text = book.header;
    for (int i = 0; i < rows; ++i) text += book.groups > 0 ? std::to_string(i % book.groups) + book.row : book.row;
    return text;
}

// One whole run of the command over `input` on `jobs` threads.
void runBook(benchmark::State& state, const Book& book, const std::string& input, int rows, int jobs) {
    for (auto _ : state) {
        CommandMade made = makeCommand(book.arguments);
        std::vector<std::unique_ptr<ByteSource>> sources;
        sources.push_back(std::make_unique<MemorySource>(input));
        Inputs inputs(std::move(sources), made.options.reader);
        const Header header = inputs.readHeaders(made.command->columns(), made.options.columns);
        if (!made.command->takeHeader(header).empty()) {
            state.SkipWithError("the header should serve");
            break;
        }
        CountingSink out;
        Quiet quiet;
        const RunCounts counts = runPipeline(*made.command, inputs.readers(), out, quiet, {.jobs = jobs});
        if (counts.rows != static_cast<std::uint64_t>(rows) || counts.failed != 0) {
            state.SkipWithError("every row should give its figures");
            break;
        }
        benchmark::DoNotOptimize(out.bytes_);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// Rows per second (items_per_second) of each command on 1 and 8 jobs; the
// ratio of the two is the command's scaling.
void BM_CommandRows(benchmark::State& state) {
    const Book& book = books()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(book.name);
    const std::string input = rowsOf(book, book.rows);
    runBook(state, book, input, book.rows, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_CommandRows)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (std::size_t i = 0; i < books().size(); ++i) {
            for (const int jobs : {1, 8}) b->Args({static_cast<std::int64_t>(i), jobs});
        }
    })
    ->ArgNames({"command", "jobs"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Seconds per row of the main command in the "row" counter, without and
// with --desk, to set beside BM_FullAnalysis: what --desk costs.
void rowOnOneJob(benchmark::State& state, const Book& book) {
    constexpr int rows = 4096;
    const std::string input = rowsOf(book, rows);
    runBook(state, book, input, rows, 1);
    state.counters["row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_BatchRowOneJob(benchmark::State& state) { rowOnOneJob(state, books()[0]); }
void BM_BatchRowOneJobDesk(benchmark::State& state) { rowOnOneJob(state, books()[1]); }
BENCHMARK(BM_BatchRowOneJob)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchRowOneJobDesk)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writes to a pipe, whole.
void feed(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

// Stamps the moment the first chunk of rows is flushed, after the preamble.
class FirstRowSink final : public ByteSink {
public:
    void write(std::string_view) override {}
    void flush() override {
        if (++flushes_ == 2) firstRow_ = Clock::now();
    }
    std::atomic<Clock::time_point> firstRow_{};

private:
    int flushes_ = 0;
};

// A row arrives on a pipe whose writer then stays quiet: the time until
// its line is written (latency_ms), for each command. The pipeline waits
// for no more rows than its patience before it writes those in hand.
void BM_FirstRowLatency(benchmark::State& state) {
    const Book& book = books()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(book.name);
    if (book.groups > 0) {
        state.SkipWithError("period-speed writes its groups at the end of the input");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        int ends[2];
        if (::pipe(ends) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        CommandMade made = makeCommand(book.arguments);
        std::vector<std::unique_ptr<ByteSource>> sources;
        sources.push_back(std::make_unique<FdSource>(ends[0], "pipe"));
        Inputs inputs(std::move(sources), made.options.reader);
        feed(ends[1], book.header);
        made.command->takeHeader(inputs.readHeaders(made.command->columns(), made.options.columns));
        FirstRowSink out;
        Quiet quiet;
        std::jthread run([&] { runPipeline(*made.command, inputs.readers(), out, quiet, {.jobs = 2}); });
        const Clock::time_point sent = Clock::now();
        feed(ends[1], book.row);
        while (out.firstRow_.load() == Clock::time_point{}) std::this_thread::sleep_for(std::chrono::microseconds(200));
        seconds += std::chrono::duration<double>(out.firstRow_.load() - sent).count();
        ::close(ends[1]);
        run.join();
        ::close(ends[0]);
    }
    state.counters["latency_ms"] = benchmark::Counter(seconds * 1000.0 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FirstRowLatency)
    ->DenseRange(0, static_cast<int>(books().size()) - 1)
    ->ArgName("command")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The high-water mark of a process's resident memory, in KiB, as the kernel
// keeps it for the program it runs now; 0 once it has ended. (What wait4
// reports would count the pages the child had from this process at the fork.)
long residentHighWaterKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return 0;
}

// The real tool's peak resident memory, in MiB, over what `write` feeds its
// standard input, its output going to /dev/null: the highest mark seen while
// it runs, looked at every millisecond.
template <typename Write>
double toolPeakMiB(const std::vector<std::string>& arguments, Write write) {
    int ends[2];
    if (::pipe(ends) != 0) return -1.0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(ends[0], STDIN_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        std::vector<std::string> words{ZEMBRANOX_BATCH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(ends[0]);
    std::signal(SIGPIPE, SIG_IGN);
    std::atomic<long> peak = 0;
    std::atomic<bool> ended = false;
    std::jthread watch([&] {
        while (!ended) {
            peak = std::max(peak.load(), residentHighWaterKiB(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    write(ends[1]);
    ::close(ends[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ended = true;
    watch.join();
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1 ? static_cast<double>(peak) / 1024.0 : -1.0;
}

// 3 GB of loans each carrying a 64 KiB note, through the main command on
// every core: the memory is that of the rows in flight (peak_MiB).
void BM_PeakMemoryLongRows(benchmark::State& state) {
    constexpr std::size_t note = 64 * 1024;
    constexpr std::size_t rows = (std::size_t{3} << 30) / note;
    double peak = 0.0;
    for (auto _ : state) {
        peak = toolPeakMiB({}, [&](int fd) {
            feed(fd, "id,principal,rate,months,yield,price,note\n");
            const std::string row = "pool,100000,9.5,300,8.37,105000," + std::string(note, 'n') + "\n";
            for (std::size_t i = 0; i < rows; ++i) feed(fd, row);
        });
    }
    if (peak < 0) state.SkipWithError("the tool failed");
    state.counters["peak_MiB"] = peak;
    state.SetBytesProcessed(static_cast<std::int64_t>(rows * note));
}
BENCHMARK(BM_PeakMemoryLongRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A spreadsheet's export: 4,096 loans in rows of 16,378 fields, most of
// them empty, through the main command (peak_MiB).
void BM_PeakMemoryWideRows(benchmark::State& state) {
    constexpr std::size_t fields = 16378, rows = 4096;
    double peak = 0.0;
    for (auto _ : state) {
        peak = toolPeakMiB({}, [&](int fd) {
            feed(fd, "id,principal,rate,months,yield,price" + std::string(fields - 6, ',') + "\n");
            const std::string row = "pool,100000,9.5,300,8.37,105000" + std::string(fields - 6, ',') + "\n";
            for (std::size_t i = 0; i < rows; ++i) feed(fd, row);
        });
    }
    if (peak < 0) state.SkipWithError("the tool failed");
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_PeakMemoryWideRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

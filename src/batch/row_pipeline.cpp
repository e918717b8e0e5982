#include "batch/row_pipeline.hpp"

#include "records/parallel_analysis.hpp"

#include <chrono>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace zembranox::batch {

namespace {
// A chunk's rows and texts keep their storage for the next chunk's, unless
// long rows made it large: every place would come to hold the longest row.
constexpr std::size_t keptPerChunkByte = 4;

struct Chunk {
    std::vector<CsvRecord> records;
    std::vector<const std::string*> inputNames;  // of each record
    std::vector<RowResult> results;
    std::size_t size = 0;

    std::size_t capacity() const {
        std::size_t held = 0;
        for (const CsvRecord& record : records) held += record.capacity();
        for (const RowResult& result : results) held += result.text.capacity() + result.messages.capacity();
        return held;
    }

    void release() {
        for (CsvRecord& record : records) record.release();
        for (RowResult& result : results) result = RowResult();
    }
};

class Run {
public:
    Run(Command& command, std::span<CsvReader* const> inputs, ByteSink& out, RunObserver& observer,
        const RunSettings& settings)
        : command_(command), inputs_(inputs), out_(out), observer_(observer), settings_(settings) {}

    // While the threads compute one chunk, this thread writes the one before
    // and reads the one after. A chunk read while rows are in hand waits for
    // no more input than `patience`, so those rows are written within about
    // that time however slowly the rest comes.
    RunCounts run() {
        out_.write(command_.preamble());
        out_.flush();
        Chunk chunks[3];
        Chunk* toWrite = &chunks[0];
        Chunk* toCompute = &chunks[1];
        Chunk* toRead = &chunks[2];
        readChunk(*toCompute, true);
        while (toCompute->size > 0 || !inputEnded()) {
            {
                std::optional<std::jthread> computing;
                if (toCompute->size > 0) computing.emplace([&] { compute(*toCompute); });
                writeChunk(*toWrite);
                readChunk(*toRead, toCompute->size == 0);
            }
            if (failure_) std::rethrow_exception(failure_);
            std::swap(toWrite, toCompute);
            std::swap(toCompute, toRead);
        }
        writeChunk(*toWrite);
        finish();
        return counts_;
    }

private:
    static constexpr std::chrono::milliseconds patience{100};

    bool inputEnded() const { return input_ == inputs_.size(); }

    // With `mayWait`, the first row is waited for however long it takes;
    // the others, and without it every one, only until `patience` after the
    // chunk began to fill.
    void readChunk(Chunk& chunk, bool mayWait) {
        const std::size_t rows = command_.rowsPerChunk() > 0 ? command_.rowsPerChunk() : settings_.chunkRows;
        chunk.records.resize(rows);
        chunk.inputNames.resize(rows);
        chunk.size = 0;
        std::size_t weight = 0;
        auto deadline = std::chrono::steady_clock::now() + patience;
        while (chunk.size < rows && weight < settings_.chunkBytes && !inputEnded()) {
            CsvReader& reader = *inputs_[input_];
            CsvRecord& record = chunk.records[chunk.size];
            const bool waited = mayWait && chunk.size == 0;
            if (waited ? reader.next(record) : reader.nextBy(record, deadline)) {
                if (waited) deadline = std::chrono::steady_clock::now() + patience;
                weight += record.weight();
                chunk.inputNames[chunk.size++] = &reader.name();
            } else if (reader.ended()) {
                bytesBefore_ += reader.bytesRead();
                ++input_;
            } else {
                return;
            }
        }
    }

    std::uint64_t bytesRead() const {
        return bytesBefore_ + (inputEnded() ? 0 : inputs_[input_]->bytesRead());
    }

    // On the threads; a failure in one reaches the reading thread at the join.
    void compute(Chunk& chunk) {
        chunk.results.resize(std::max(chunk.results.size(), chunk.size));
        try {
            records::forEachInParallel(chunk.size, settings_.jobs, [&](std::size_t i, engine::Schedule&) {
                RowResult& result = chunk.results[i];
                result.clear();
                command_.compute({chunk.records[i], *chunk.inputNames[i]}, result);
            });
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    void writeChunk(Chunk& chunk) {
        if (chunk.size == 0) return;
        for (std::size_t i = 0; i < chunk.size; ++i) {
            RowResult& result = chunk.results[i];
            command_.collect({chunk.records[i], *chunk.inputNames[i]}, result);
            write(result);
        }
        out_.flush();
        counts_.rows += chunk.size;
        chunk.size = 0;
        if (chunk.capacity() > keptPerChunkByte * settings_.chunkBytes) chunk.release();
        observer_.rowsWritten(counts_.rows, bytesRead());
    }

    void write(const RowResult& result) {
        out_.write(result.text);
        if (!result.messages.empty()) observer_.say(result.messages);
        if (result.failed) ++counts_.failed;
    }

    void finish() {
        RowResult last;
        command_.finish(last, settings_.jobs);
        write(last);
        out_.flush();
    }

    Command& command_;
    std::span<CsvReader* const> inputs_;
    ByteSink& out_;
    RunObserver& observer_;
    const RunSettings& settings_;
    std::size_t input_ = 0;
    std::uint64_t bytesBefore_ = 0;
    std::exception_ptr failure_;
    RunCounts counts_;
};
}  // namespace

RunCounts runPipeline(Command& command, std::span<CsvReader* const> inputs, ByteSink& out, RunObserver& observer,
                      const RunSettings& settings) {
    return Run(command, inputs, out, observer, settings).run();
}

}  // namespace zembranox::batch

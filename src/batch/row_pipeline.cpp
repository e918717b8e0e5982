#include "batch/row_pipeline.hpp"

#include "batch/row_threads.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

namespace zembranox::batch {

namespace {
// A chunk's rows and texts keep their storage for the next chunk's, unless
// long rows made it large: every place would come to hold the longest row.
constexpr std::size_t keptPerChunkByte = 4;

struct Chunk {
    std::vector<CsvRecord> records;
    std::vector<const CsvReader*> readers;  // of each record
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
        : command_(command), inputs_(inputs), out_(out), observer_(observer), settings_(settings),
          threads_(settings.jobs) {}

    // While the threads compute one chunk, this thread writes the one before
    // and reads the one after. A chunk read while rows are in hand waits for
    // no more input than `patience`, and no longer than their computation
    // takes, so those rows are written within about that time however slowly
    // the rest comes.
    RunCounts run() {
        out_.write(command_.preamble());
        out_.flush();
        Chunk* toWrite = &chunks_[0];
        Chunk* toCompute = &chunks_[1];
        Chunk* toRead = &chunks_[2];
        readChunk(*toCompute, true);
        while (toCompute->size > 0 || !inputEnded()) {
            if (toCompute->size > 0) compute(*toCompute);
            writeChunk(*toWrite);
            readChunk(*toRead, toCompute->size == 0);
            threads_.wait();
            std::swap(toWrite, toCompute);
            std::swap(toCompute, toRead);
        }
        writeChunk(*toWrite);
        finish();
        return counts_;
    }

private:
    static constexpr std::chrono::milliseconds patience{20};
    // How often a wait for input looks whether the chunk in hand is computed.
    static constexpr std::chrono::milliseconds glance{1};

    bool inputEnded() const { return input_ == inputs_.size(); }

    // With `mayWait`, the first row is waited for however long it takes;
    // the others, and without it every one, only until `patience` after the
    // chunk began to fill, or until the chunk before is computed and can be
    // written.
    void readChunk(Chunk& chunk, bool mayWait) {
        const std::size_t rows = command_.rowsPerChunk() > 0 ? command_.rowsPerChunk() : settings_.chunkRows;
        chunk.records.resize(rows);
        chunk.readers.resize(rows);
        chunk.size = 0;
        std::size_t weight = 0;
        auto deadline = std::chrono::steady_clock::now() + patience;
        auto glanced = std::chrono::steady_clock::now();
        while (chunk.size < rows && weight < settings_.chunkBytes && !inputEnded()) {
            CsvReader& reader = *inputs_[input_];
            CsvRecord& record = chunk.records[chunk.size];
            const bool waited = mayWait && chunk.size == 0;
            const auto until = waited ? std::nullopt : std::optional(std::min(deadline, glanced + glance));
            if (reader.nextUnparted(record, until)) {
                if (waited) deadline = std::chrono::steady_clock::now() + patience;
                weight += record.rawSize() + 1;
                chunk.readers[chunk.size++] = &reader;
            } else if (reader.ended()) {
                bytesBefore_ += reader.bytesRead();
                ++input_;
            } else {
                glanced = std::chrono::steady_clock::now();
                if (glanced >= deadline || threads_.done()) return;
            }
        }
    }

    std::uint64_t bytesRead() const {
        return bytesBefore_ + (inputEnded() ? 0 : inputs_[input_]->bytesRead());
    }

    // On the threads, while this one goes on; a failure in one is thrown by
    // the wait for them.
    void compute(Chunk& chunk) {
        chunk.results.resize(std::max(chunk.results.size(), chunk.size));
        threads_.start(
            chunk.size,
            [this, &chunk](std::size_t i) {
                RowResult& result = chunk.results[i];
                result.clear();
                chunk.readers[i]->part(chunk.records[i]);
                command_.compute({chunk.records[i], chunk.readers[i]->name()}, result);
            },
            command_.rowsPerTake());
    }

    void writeChunk(Chunk& chunk) {
        if (chunk.size == 0) return;
        for (std::size_t i = 0; i < chunk.size; ++i) {
            RowResult& result = chunk.results[i];
            command_.collect({chunk.records[i], chunk.readers[i]->name()}, result);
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
    RunCounts counts_;
    Chunk chunks_[3];
    // Last, so that a run ended by a failure stops its threads before the
    // chunks they compute go.
    RowThreads threads_;
};
}  // namespace

RunCounts runPipeline(Command& command, std::span<CsvReader* const> inputs, ByteSink& out, RunObserver& observer,
                      const RunSettings& settings) {
    return Run(command, inputs, out, observer, settings).run();
}

}  // namespace zembranox::batch

#include "batch/batch_run.hpp"

#include "batch/record_analysis.hpp"
#include "records/parallel_analysis.hpp"

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace zembranox::batch {

namespace {
// A row's text is kept for the next chunk's row in its place, unless a long
// row made it large: every place would come to hold the longest row.
constexpr std::size_t rowTextKept = 4096;

void keepSmall(std::string& text) {
    if (text.capacity() > rowTextKept) {
        text = std::string();
    } else {
        text.clear();
    }
}

struct Chunk {
    std::vector<CsvRecord> records;
    std::vector<const std::string*> inputNames;  // of each record
    std::vector<std::string> rows;               // the text written for each record
    std::vector<std::string> invalid;            // the message of each invalid record; empty for the others
    std::size_t size = 0;
};

class Run {
public:
    Run(std::span<CsvReader* const> inputs, const Header& header, const ResultWriter& writer, ByteSink& out,
        RunObserver& observer, const RunSettings& settings)
        : inputs_(inputs), header_(header), writer_(writer), out_(out), observer_(observer), settings_(settings) {}

    // While the threads analyse one chunk, this thread writes the one before
    // and reads the one after. A slow input (a pipe from a live feed) ends a
    // chunk early, and a chunk read while rows are in hand waits for no more
    // input than `patience`, so those rows are written within about that time.
    RunCounts run() {
        out_.write(writer_.preamble(header_));
        out_.flush();
        Chunk chunks[3];
        Chunk* toWrite = &chunks[0];
        Chunk* toAnalyse = &chunks[1];
        Chunk* toRead = &chunks[2];
        readChunk(*toAnalyse, true);
        while (toAnalyse->size > 0 || !inputEnded()) {
            {
                std::optional<std::jthread> analysis;
                if (toAnalyse->size > 0) analysis.emplace([&] { analyse(*toAnalyse); });
                writeChunk(*toWrite);
                readChunk(*toRead, toAnalyse->size == 0);
            }
            if (failure_) std::rethrow_exception(failure_);
            std::swap(toWrite, toAnalyse);
            std::swap(toAnalyse, toRead);
        }
        writeChunk(*toWrite);
        return counts_;
    }

private:
    static constexpr std::chrono::milliseconds patience{100};

    bool inputEnded() const { return input_ == inputs_.size(); }

    // With `mayWait`, the first record is waited for however long it takes;
    // the others, and without it every one, only until `patience` after the
    // chunk began to fill.
    void readChunk(Chunk& chunk, bool mayWait) {
        chunk.records.resize(settings_.chunkRows);
        chunk.inputNames.resize(settings_.chunkRows);
        chunk.size = 0;
        std::size_t bytes = 0;
        auto deadline = std::chrono::steady_clock::now() + patience;
        while (chunk.size < settings_.chunkRows && bytes < settings_.chunkBytes && !inputEnded()) {
            CsvReader& reader = *inputs_[input_];
            CsvRecord& record = chunk.records[chunk.size];
            const bool waited = mayWait && chunk.size == 0;
            if (waited ? reader.next(record) : reader.nextBy(record, deadline)) {
                if (waited) deadline = std::chrono::steady_clock::now() + patience;
                for (const std::string& field : record.fields) bytes += field.size();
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
    void analyse(Chunk& chunk) {
        chunk.rows.resize(chunk.size);
        chunk.invalid.resize(chunk.size);
        try {
            records::forEachInParallel(chunk.size, settings_.jobs, [&](std::size_t i, engine::Schedule& schedule) {
                const CsvRecord& record = chunk.records[i];
                const RecordFigures figures = analyseRecord(record, header_, schedule, writer_.desk(),
                                                            writer_.carryProblem(record, header_));
                keepSmall(chunk.rows[i]);
                writer_.appendRow(chunk.rows[i], record, header_, figures);
                chunk.invalid[i].clear();
                if (figures.loan.outcome == records::Outcome::invalid) chunk.invalid[i] = figures.loan.message;
            });
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    void writeChunk(Chunk& chunk) {
        if (chunk.size == 0) return;
        for (std::size_t i = 0; i < chunk.size; ++i) {
            out_.write(chunk.rows[i]);
            if (!chunk.invalid[i].empty()) {
                ++counts_.invalid;
                observer_.invalidRecord(*chunk.inputNames[i], chunk.invalid[i]);
            }
        }
        out_.flush();
        counts_.rows += chunk.size;
        chunk.size = 0;
        observer_.rowsWritten(counts_.rows, bytesRead());
    }

    std::span<CsvReader* const> inputs_;
    const Header& header_;
    const ResultWriter& writer_;
    ByteSink& out_;
    RunObserver& observer_;
    const RunSettings& settings_;
    std::size_t input_ = 0;
    std::uint64_t bytesBefore_ = 0;
    std::exception_ptr failure_;
    RunCounts counts_;
};
}  // namespace

RunCounts runBatch(std::span<CsvReader* const> inputs, const Header& header, const ResultWriter& writer,
                   ByteSink& out, RunObserver& observer, const RunSettings& settings) {
    return Run(inputs, header, writer, out, observer, settings).run();
}

}  // namespace zembranox::batch

#pragma once
// The one pipeline every command runs: read a chunk of rows, compute it on
// the threads while the chunk before is written and the next one read, and
// so on, each row written in input order. Three chunks are held at a time,
// however long the input, each of a bounded number of rows and of bytes
// (every field counted, empty ones too). A slow input (a pipe from a live
// feed) ends a chunk early, so its rows are written as they come.

#include "batch/byte_stream.hpp"
#include "batch/command.hpp"
#include "batch/csv_reader.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace zembranox::batch {

// What a run reports as it goes.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // Lines said of rows, in input order.
    virtual void say(std::string_view lines) = 0;
    // Every row up to `rows` has been written; `bytesRead` of the inputs are taken.
    virtual void rowsWritten(std::uint64_t rows, std::uint64_t bytesRead) = 0;
};

struct RunSettings {
    int jobs = 1;
    std::size_t chunkRows = 8192;
    // A chunk ends once its rows hold this many bytes, as read: long rows make short chunks.
    std::size_t chunkBytes = std::size_t{1} << 20;
};

struct RunCounts {
    std::uint64_t rows = 0;
    std::uint64_t failed = 0;  // rows (or finish) that did not give their figures
};

// `inputs` stand after their headers, which `command` has taken. Writes the
// command's preamble, then each row's text, then what finish() gives.
RunCounts runPipeline(Command& command, std::span<CsvReader* const> inputs, ByteSink& out, RunObserver& observer,
                      const RunSettings& settings);

}  // namespace zembranox::batch

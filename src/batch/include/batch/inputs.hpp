#pragma once
// The inputs a run reads, files or standard input, each with the reader every
// command shares, and the header they must share, read before anything is
// written.

#include "batch/byte_stream.hpp"
#include "batch/column_map.hpp"
#include "batch/csv_reader.hpp"
#include "batch/header.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zembranox::batch {

struct ReaderSettings {
    std::size_t longestRecord = defaultLongestRecord;
    char delimiter = ',';
};

class Inputs {
public:
    // `names` empty, or a name "-": standard input. StreamError when one cannot be opened.
    Inputs(const std::vector<std::string>& names, const ReaderSettings& settings);
    // Sources the caller made (bytes in memory), read in order.
    Inputs(std::vector<std::unique_ptr<ByteSource>> sources, const ReaderSettings& settings);
    ~Inputs();
    Inputs(const Inputs&) = delete;
    Inputs& operator=(const Inputs&) = delete;

    // Every input must have the first one's header; see readHeader for the
    // rest. StreamError naming the input otherwise, or when one is empty.
    Header readHeaders(std::span<const ColumnSpec> columns, const ColumnMap& map);

    // The bytes of all inputs, when every one is a regular file; 0 otherwise.
    std::uint64_t totalBytes() const;

    std::span<CsvReader* const> readers() const { return readerList_; }

private:
    void add(std::unique_ptr<ByteSource> source, const ReaderSettings& settings);

    std::vector<int> opened_;  // the descriptors of the files opened, closed at the end
    std::vector<std::unique_ptr<ByteSource>> sources_;
    std::vector<std::unique_ptr<CsvReader>> readers_;
    std::vector<CsvReader*> readerList_;
    bool allFiles_ = true;
};

}  // namespace zembranox::batch

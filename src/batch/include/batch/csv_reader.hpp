#pragma once
// Records of RFC 4180 CSV, read as they are needed: quoted fields, doubled
// quotes, line ends inside quotes, CRLF, LF or a lone CR, a UTF-8 byte-order
// mark and a last line without a line end. Fields are kept exactly as
// written, blanks included. Blank lines are no records.
//
// A record whose quoting is broken, or whose fields and their separators
// hold more bytes than a record may, is handed out with its error, and the
// rest of it is read through to its end, the line end outside quotes: a
// quoted field never becomes records of its own. The memory a reader takes is
// bounded by that limit, whatever the input, and a record holds its bytes end
// to end, so a row of many empty fields costs what its bytes do.

#include "batch/byte_stream.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zembranox::batch {

class CsvRecord {
public:
    long line = 0;      // the line the record starts on, counted from 1
    std::string error;  // why the record could not be read whole; empty when it was

    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t i) const {
        const std::uint32_t start = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(start, ends_[i] - start);
    }
    std::vector<std::string> fields() const;
    // What the record counts against the limit: each field's bytes and a separator after it.
    std::size_t weight() const { return bytes_.size() + ends_.size(); }

    void clear();
    void append(std::string_view field);
    // The memory it holds, and its release.
    std::size_t capacity() const { return bytes_.capacity() + ends_.capacity() * sizeof(std::uint32_t); }
    void release();

private:
    friend class CsvReader;
    std::string bytes_;                // the fields end to end
    std::vector<std::uint32_t> ends_;  // where each field ends in bytes_
};

// The most bytes a record may hold unless told otherwise: its fields and a
// separator after each.
inline constexpr std::size_t defaultLongestRecord = std::size_t{1} << 20;

class CsvReader {
public:
    // `delimiter` between fields: ',' for CSV, '|' for the agencies' pool files.
    explicit CsvReader(ByteSource& source, std::size_t longestRecord = defaultLongestRecord, char delimiter = ',');

    // The next record into `record`; false at the end of the input.
    bool next(CsvRecord& record);
    // The same, but false too when no record is complete by `deadline`:
    // ended() tells the two apart.
    bool nextBy(CsvRecord& record, ByteSource::Deadline deadline);
    // Every record has been handed out.
    bool ended() const { return ended_ && !recordReady_; }
    const std::string& name() const { return source_.name(); }
    std::uint64_t bytesRead() const { return bytesRead_; }

private:
    enum class State { rowStart, fieldStart, unquoted, quoted, quoteInQuoted };

    void readBlock();
    void parse();
    void takeRun(std::size_t end);
    void parseByte(char c);
    void beginRecord();
    void keep(std::string_view bytes);
    void endField();
    void endRecord();
    void fail(std::string_view why);
    void countLineEnd(char c);
    void finishInput();
    bool take(CsvRecord& record);

    ByteSource& source_;
    const std::size_t longest_;
    const char delimiter_;
    std::array<bool, 256> stopsUnquoted_{}, stopsQuoted_{};
    std::vector<char> block_;
    std::size_t at_ = 0, end_ = 0;  // the part of block_ not yet parsed
    std::uint64_t bytesRead_ = 0;
    bool ended_ = false;

    State state_ = State::rowStart;
    CsvRecord building_;        // its last field's bytes too, past its last end
    bool discarding_ = false;   // the record has its error: the rest of it is read, not kept
    bool recordReady_ = false;  // building_ is complete
    long linesEnded_ = 0;
    bool afterCr_ = false;      // the last byte taken was a CR
};

}  // namespace zembranox::batch

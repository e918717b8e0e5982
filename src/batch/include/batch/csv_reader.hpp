#pragma once
// Records of RFC 4180 CSV, read as they are needed: quoted fields, doubled
// quotes, line ends inside quotes, CRLF, LF or a lone CR, a UTF-8 byte-order
// mark and a last line without a line end. Fields are kept exactly as
// written, blanks included. Blank lines are no records.
//
// A record whose quoting is broken, or whose fields and their separators
// hold more bytes than a record may, is handed out with its error. A record
// ends at a line end outside quotes, whatever its quoting: after a broken or
// over-long record reading goes on after its end, and a quoted field never
// becomes records of its own. The memory a reader takes is bounded by that
// limit, whatever the input, and a record holds its bytes end to end, so a
// row of many empty fields costs what its bytes do.
//
// Reading is in two steps: finding where each record ends, which must go
// in order, and parting its fields, which need not: a run reads records
// unparted and parts them on many threads.

#include "batch/byte_stream.hpp"

#include <array>
#include <cstdint>
#include <optional>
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
    // The bytes it was read from, before its fields are parted.
    std::size_t rawSize() const { return raw_.size(); }

    void clear();
    void append(std::string_view field);
    // The memory it holds, and its release.
    std::size_t capacity() const;
    void release();

private:
    friend class CsvReader;
    std::string raw_;                  // as read, quotes and all, without its line end
    bool tooLong_ = false;             // too long to hold even unparted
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

    // The next record into `record`, its fields parted; false at the end of the input.
    bool next(CsvRecord& record);
    // The next record, its fields not yet parted, or false when none is
    // complete by `deadline` (none: however long it takes) or the input has
    // ended: ended() tells the two apart.
    bool nextUnparted(CsvRecord& record, std::optional<ByteSource::Deadline> deadline = std::nullopt);
    // Parts the fields of a record nextUnparted gave; on any thread.
    void part(CsvRecord& record) const;
    // Every record has been handed out.
    bool ended() const { return ended_ && !recordReady_; }
    const std::string& name() const { return source_.name(); }
    std::uint64_t bytesRead() const { return bytesRead_; }

private:
    // Where the scan stands: between records, in one outside quotes, in a
    // quoted field, or just after a quote in one.
    enum class Scan { rowStart, outside, quoted, quoteInQuoted };

    void readBlock();
    void scan();
    std::size_t plainEnd(std::string_view raw, std::size_t from, bool quoted) const;
    void scanByte(char c);
    void keepRaw(std::size_t from, std::size_t to);
    void countLineEnd(char c);
    void endRecord();
    bool take(CsvRecord& record);

    ByteSource& source_;
    const std::size_t longest_;
    const char delimiter_;
    std::vector<char> block_;
    std::size_t at_ = 0, end_ = 0;  // the part of block_ not yet scanned
    std::uint64_t bytesRead_ = 0;
    bool ended_ = false;

    Scan state_ = Scan::rowStart;
    char lastByte_ = 0;         // the record's byte before the scan: after the delimiter a quote opens a field
    CsvRecord building_;
    std::size_t rawFrom_ = 0;   // where in block_ the bytes of building_ not yet kept begin
    bool recordReady_ = false;  // building_ is complete
    long linesEnded_ = 0;
    bool afterCr_ = false;      // the last byte scanned was a CR
};

}  // namespace zembranox::batch

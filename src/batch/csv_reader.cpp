#include "batch/csv_reader.hpp"

#include <cstring>
#include <utility>

namespace zembranox::batch {

namespace {
constexpr std::size_t blockSize = 1 << 16;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view brokenQuoting = "a quote inside a field that is not quoted, or text after a closing quote";
constexpr std::string_view unclosedQuote = "a quoted field is not closed";

// A record's bytes as read hold its fields, their separators and at most
// two quotes a field more than their bytes, each of which a quote
// doubled: past this it is too long whatever its fields.
std::size_t mostRawBytes(std::size_t longest) { return 3 * longest + 3; }

std::string tooLong(std::size_t longest) {
    return "longer than " + std::to_string(longest) + " bytes, the most a row may hold (--max-row-bytes raises it)";
}
}  // namespace

std::vector<std::string> CsvRecord::fields() const {
    std::vector<std::string> all;
    all.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) all.emplace_back((*this)[i]);
    return all;
}

void CsvRecord::clear() {
    line = 0;
    error.clear();
    raw_.clear();
    tooLong_ = false;
    bytes_.clear();
    ends_.clear();
}

void CsvRecord::append(std::string_view field) {
    bytes_.append(field);
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

std::size_t CsvRecord::capacity() const {
    return raw_.capacity() + bytes_.capacity() + ends_.capacity() * sizeof(std::uint32_t);
}

void CsvRecord::release() {
    clear();
    raw_ = std::string();
    bytes_ = std::string();
    ends_ = std::vector<std::uint32_t>();
}

CsvReader::CsvReader(ByteSource& source, std::size_t longestRecord, char delimiter)
    : source_(source), longest_(longestRecord), delimiter_(delimiter), block_(blockSize) {}

void CsvReader::readBlock() {
    std::size_t size = source_.read(block_.data(), block_.size());
    // The mark may come in reads of a byte or two.
    while (bytesRead_ == 0 && size > 0 && size < byteOrderMark.size()) {
        const std::size_t more = source_.read(block_.data() + size, block_.size() - size);
        if (more == 0) break;
        size += more;
    }
    const bool marked = bytesRead_ == 0 && std::string_view(block_.data(), size).starts_with(byteOrderMark);
    at_ = rawFrom_ = marked ? byteOrderMark.size() : 0;
    end_ = size;
    bytesRead_ += size;
    if (size > 0) return;
    ended_ = true;
    // The last record ends with the input.
    if (state_ != Scan::rowStart) endRecord();
}

namespace {
// The first quote or line end from `from`: the only bytes that change where
// a record ends. Found a line at a time, as the C library finds a byte.
const char* firstStop(const char* from, const char* end) {
    const auto find = [](const char* at, const char* to, char c) {
        const void* found = std::memchr(at, c, static_cast<std::size_t>(to - at));
        return found != nullptr ? static_cast<const char*>(found) : to;
    };
    const char* stop = find(from, end, '\n');
    stop = find(from, stop, '"');
    return find(from, stop, '\r');
}
}  // namespace

// Finds where records end, in order: outside quotes a line end ends one.
// A quote opens a quoted field only at a field's start; elsewhere outside
// quotes it is a byte like any other, which the parting refuses.
void CsvReader::scan() {
    while (at_ < end_ && !recordReady_) {
        if (state_ == Scan::outside || state_ == Scan::quoted) {
            const char* from = block_.data() + at_;
            const char* stop = firstStop(from, block_.data() + end_);
            if (stop > from) {
                afterCr_ = false;
                lastByte_ = stop[-1];
            }
            at_ = static_cast<std::size_t>(stop - block_.data());
            if (at_ == end_) break;
        }
        scanByte(block_[at_++]);
    }
    if (!recordReady_ && state_ != Scan::rowStart) {
        keepRaw(rawFrom_, at_);
        rawFrom_ = at_;
    }
}

void CsvReader::scanByte(char c) {
    const bool lineEnd = c == '\r' || c == '\n';
    if (lineEnd) {
        countLineEnd(c);
    } else {
        afterCr_ = false;
    }
    switch (state_) {
    case Scan::rowStart:
        if (lineEnd) return;  // a blank line
        building_.line = linesEnded_ + 1;
        rawFrom_ = at_ - 1;
        lastByte_ = delimiter_;
        [[fallthrough]];
    case Scan::outside: state_ = c == '"' && lastByte_ == delimiter_ ? Scan::quoted : Scan::outside; break;
    case Scan::quoted:
        if (c == '"') state_ = Scan::quoteInQuoted;
        lastByte_ = c;
        return;
    case Scan::quoteInQuoted: state_ = c == '"' ? Scan::quoted : Scan::outside; break;
    }
    lastByte_ = c;
    if (lineEnd && state_ == Scan::outside) {
        keepRaw(rawFrom_, at_ - 1);
        endRecord();
    }
}

void CsvReader::keepRaw(std::size_t from, std::size_t to) {
    if (building_.tooLong_) return;
    if (building_.raw_.size() + (to - from) > mostRawBytes(longest_)) {
        building_.tooLong_ = true;
        building_.raw_.clear();
        return;
    }
    building_.raw_.append(block_.data() + from, to - from);
}

// LF, CRLF and a lone CR each end a line.
void CsvReader::countLineEnd(char c) {
    if (c == '\r' || !afterCr_) ++linesEnded_;
    afterCr_ = c == '\r';
}

void CsvReader::endRecord() {
    state_ = Scan::rowStart;
    recordReady_ = true;
}

// The fields of a whole record, its line ends inside quotes their own; it
// keeps the fields read whole before broken quoting, and none when too long.
void CsvReader::part(CsvRecord& record) const {
    record.bytes_.clear();
    record.ends_.clear();
    const auto refuse = [&](std::string_view why, bool keepFields) {
        record.error = why;
        if (!keepFields) record.ends_.clear();
        record.bytes_.resize(record.ends_.empty() ? 0 : record.ends_.back());
    };
    if (record.tooLong_) return refuse(tooLong(longest_), false);
    const std::string_view raw = record.raw_;
    const auto endField = [&] { record.ends_.push_back(static_cast<std::uint32_t>(record.bytes_.size())); };
    enum class State { fieldStart, unquoted, quoted, quoteInQuoted };
    State state = State::fieldStart;
    std::size_t i = 0;
    while (i < raw.size()) {
        if (state == State::unquoted || state == State::quoted) {
            const std::size_t plain = plainEnd(raw, i, state == State::quoted);
            record.bytes_.append(raw.substr(i, plain - i));
            i = plain;
            if (i == raw.size()) break;
        }
        const char c = raw[i++];
        switch (state) {
        case State::fieldStart:
            if (c == '"') {
                state = State::quoted;
            } else if (c == delimiter_) {
                endField();
            } else {
                record.bytes_.push_back(c);
                state = State::unquoted;
            }
            break;
        case State::unquoted:
            if (c == '"') return refuse(brokenQuoting, true);
            endField();
            state = State::fieldStart;
            break;
        case State::quoted: state = State::quoteInQuoted; break;
        case State::quoteInQuoted:
            if (c == '"') {
                record.bytes_.push_back('"');
                state = State::quoted;
            } else if (c == delimiter_) {
                endField();
                state = State::fieldStart;
            } else {
                return refuse(brokenQuoting, true);
            }
            break;
        }
        if (record.weight() > longest_) return refuse(tooLong(longest_), false);
    }
    if (state == State::quoted) return refuse(unclosedQuote, true);
    endField();
    if (record.weight() > longest_) refuse(tooLong(longest_), false);
}

// Where a run of a field's bytes that are only its own ends: outside quotes
// at the delimiter or a quote, inside them at a quote.
std::size_t CsvReader::plainEnd(std::string_view raw, std::size_t from, bool quoted) const {
    while (from < raw.size() && raw[from] != '"' && (quoted || raw[from] != delimiter_)) ++from;
    return from;
}

bool CsvReader::next(CsvRecord& record) {
    if (!nextUnparted(record)) return false;
    part(record);
    return true;
}

bool CsvReader::nextUnparted(CsvRecord& record, std::optional<ByteSource::Deadline> deadline) {
    while (!recordReady_ && !ended_) {
        if (at_ == end_) {
            if (deadline && !source_.readableBy(*deadline)) return false;
            readBlock();
        }
        scan();
    }
    return take(record);
}

// The caller's record becomes the one built next, so its storage serves again.
bool CsvReader::take(CsvRecord& record) {
    if (!recordReady_) return false;
    record.line = building_.line;
    record.error.clear();
    record.raw_.swap(building_.raw_);
    record.tooLong_ = std::exchange(building_.tooLong_, false);
    building_.raw_.clear();
    recordReady_ = false;
    return true;
}

}  // namespace zembranox::batch

#include "batch/csv_reader.hpp"

namespace zembranox::batch {

namespace {
constexpr std::size_t blockSize = 1 << 16;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view brokenQuoting = "a quote inside a field that is not quoted, or text after a closing quote";
constexpr std::string_view unclosedQuote = "a quoted field is not closed";

bool endsLine(char c) { return c == '\r' || c == '\n'; }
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
    bytes_.clear();
    ends_.clear();
}

void CsvRecord::release() {
    clear();
    bytes_ = std::string();
    ends_ = std::vector<std::uint32_t>();
}

void CsvRecord::append(std::string_view field) {
    bytes_.append(field);
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

// A run of plain bytes ends outside quotes at the delimiter, a quote or a
// line end; inside them at a quote or a line end, which is the field's but
// is counted.
CsvReader::CsvReader(ByteSource& source, std::size_t longestRecord, char delimiter)
    : source_(source), longest_(longestRecord), delimiter_(delimiter), block_(blockSize) {
    for (const char c : {'"', '\r', '\n'}) {
        stopsUnquoted_[static_cast<unsigned char>(c)] = true;
        stopsQuoted_[static_cast<unsigned char>(c)] = true;
    }
    stopsUnquoted_[static_cast<unsigned char>(delimiter)] = true;
}

void CsvReader::readBlock() {
    std::size_t size = source_.read(block_.data(), block_.size());
    // The mark may come in reads of a byte or two.
    while (bytesRead_ == 0 && size > 0 && size < byteOrderMark.size()) {
        const std::size_t more = source_.read(block_.data() + size, block_.size() - size);
        if (more == 0) break;
        size += more;
    }
    const bool marked = bytesRead_ == 0 && std::string_view(block_.data(), size).starts_with(byteOrderMark);
    at_ = marked ? byteOrderMark.size() : 0;
    end_ = size;
    bytesRead_ += size;
    if (size == 0) {
        ended_ = true;
        finishInput();
    }
}

void CsvReader::parse() {
    while (at_ < end_ && !recordReady_) {
        if (state_ == State::unquoted || state_ == State::quoted) {
            const std::array<bool, 256>& stops = state_ == State::unquoted ? stopsUnquoted_ : stopsQuoted_;
            std::size_t end = at_;
            while (end < end_ && !stops[static_cast<unsigned char>(block_[end])]) ++end;
            if (end > at_) takeRun(end);
            if (at_ == end_) return;
        }
        parseByte(block_[at_++]);
    }
}

void CsvReader::takeRun(std::size_t end) {
    keep(std::string_view(block_.data() + at_, end - at_));
    afterCr_ = false;
    at_ = end;
}

// Outside a record a line end is a blank line; any other byte begins one.
void CsvReader::parseByte(char c) {
    if (endsLine(c)) {
        countLineEnd(c);
    } else {
        afterCr_ = false;
    }
    switch (state_) {
    case State::rowStart:
        if (endsLine(c)) return;
        beginRecord();
        [[fallthrough]];
    case State::fieldStart:
        if (c == '"') {
            state_ = State::quoted;
            return;
        }
        if (c != delimiter_ && !endsLine(c)) {
            keep(std::string_view(&c, 1));
            state_ = State::unquoted;
            return;
        }
        break;
    case State::unquoted:
        // Once the record has its error, a stray quote is only a byte of it.
        if (c == '"') return discarding_ ? void() : fail(brokenQuoting);
        if (c != delimiter_ && !endsLine(c)) return keep(std::string_view(&c, 1));
        break;
    case State::quoted:
        if (c == '"') {
            state_ = State::quoteInQuoted;
        } else {
            keep(std::string_view(&c, 1));
        }
        return;
    case State::quoteInQuoted:
        if (c == '"') {
            keep("\"");
            state_ = State::quoted;
            return;
        }
        if (c != delimiter_ && !endsLine(c)) {
            if (!discarding_) fail(brokenQuoting);
            state_ = State::unquoted;
            return;
        }
        break;
    }
    // The delimiter or a line end, outside quotes.
    endField();
    if (endsLine(c)) endRecord();
}

void CsvReader::beginRecord() {
    building_.line = linesEnded_ + 1;
    state_ = State::fieldStart;
}

void CsvReader::keep(std::string_view bytes) {
    if (discarding_) return;
    building_.bytes_.append(bytes);
    if (building_.weight() > longest_) {
        building_.bytes_.clear();
        building_.ends_.clear();
        fail("longer than " + std::to_string(longest_) + " bytes, the most a row may hold (--max-row-bytes raises it)");
    }
}

void CsvReader::endField() {
    state_ = State::fieldStart;
    if (discarding_) return;
    building_.ends_.push_back(static_cast<std::uint32_t>(building_.bytes_.size()));
    keep({});
}

void CsvReader::endRecord() {
    state_ = State::rowStart;
    discarding_ = false;
    recordReady_ = true;
}

// The record keeps the fields read whole before `why`, and the rest of it is
// read through, not kept.
void CsvReader::fail(std::string_view why) {
    building_.error = why;
    building_.bytes_.resize(building_.ends_.empty() ? 0 : building_.ends_.back());
    discarding_ = true;
}

// LF, CRLF and a lone CR each end a line.
void CsvReader::countLineEnd(char c) {
    if (c == '\r' || !afterCr_) ++linesEnded_;
    afterCr_ = c == '\r';
}

void CsvReader::finishInput() {
    switch (state_) {
    case State::rowStart: return;
    case State::quoted:
        if (!discarding_) fail(unclosedQuote);
        break;
    case State::fieldStart:
    case State::unquoted:
    case State::quoteInQuoted: endField(); break;
    }
    endRecord();
}

bool CsvReader::next(CsvRecord& record) {
    while (!recordReady_ && !ended_) {
        if (at_ == end_) readBlock();
        parse();
    }
    return take(record);
}

bool CsvReader::nextBy(CsvRecord& record, ByteSource::Deadline deadline) {
    while (!recordReady_ && !ended_) {
        if (at_ == end_) {
            if (!source_.readableBy(deadline)) return false;
            readBlock();
        }
        parse();
    }
    return take(record);
}

// The caller's record becomes the one built next, so its storage serves again.
bool CsvReader::take(CsvRecord& record) {
    if (!recordReady_) return false;
    std::swap(record, building_);
    building_.clear();
    recordReady_ = false;
    return true;
}

}  // namespace zembranox::batch

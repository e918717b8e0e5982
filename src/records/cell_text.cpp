#include "records/cell_text.hpp"

#include "engine/conventions/speed_text.hpp"
#include "engine/text/plain_text.hpp"
#include "records/utf8_text.hpp"

#include <charconv>
#include <cmath>

namespace zembranox::records {

namespace {
using engine::trimmed;

constexpr std::size_t quotedBytes = 40;
constexpr double mostWhole = 1e6;

template <typename Value>
CellReading<Value> refused(std::string_view text, std::string_view why) {
    return {std::nullopt, quotedCell(text) + std::string(why)};
}

// A part of a date: digits only, no sign.
bool datePart(std::string_view text, int& value) {
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
}

// Where to cut `text` to at most `most` bytes without parting a UTF-8 character.
std::size_t cutAt(std::string_view text, std::size_t most) {
    if (text.size() <= most) return text.size();
    while (most > 0 && (static_cast<unsigned char>(text[most]) & 0xC0) == 0x80) --most;
    return most;
}

template <typename Value>
CellReading<Value> fromSpeedText(std::string_view text, const engine::TextReading<Value>& read) {
    if (read.value) return {read.value, {}};
    return refused<Value>(text, ": " + std::string(read.problem));
}
}  // namespace

CellReading<double> numberCell(std::string_view text) {
    if (trimmed(text).empty()) return {};
    const std::optional<double> value = engine::decimalNumber(text);
    if (!value) return refused<double>(text, " is not a number");
    return {value, {}};
}

CellReading<int> wholeCell(std::string_view text) {
    if (trimmed(text).empty()) return {};
    const std::optional<double> value = engine::decimalNumber(text);
    if (!value || *value != std::floor(*value) || std::abs(*value) > mostWhole) {
        return refused<int>(text, " is not a whole number");
    }
    return {static_cast<int>(*value), {}};
}

CellReading<engine::Date> dateCell(std::string_view text) {
    const std::string_view cell = trimmed(text);
    if (cell.empty()) return {};
    engine::Date date;
    const bool shaped = cell.size() == 10 && cell[4] == '-' && cell[7] == '-' &&
                        datePart(cell.substr(0, 4), date.year) && datePart(cell.substr(5, 2), date.month) &&
                        datePart(cell.substr(8, 2), date.day);
    if (!shaped || !engine::isValidDate(date)) return refused<engine::Date>(text, " is not a date written YYYY-MM-DD");
    return {date, {}};
}

CellReading<bool> flagCell(std::string_view text) {
    const std::string_view cell = trimmed(text);
    if (cell.empty()) return {};
    for (const std::string_view yes : {"yes", "true", "1"}) {
        if (engine::sameLetters(cell, yes)) return {true, {}};
    }
    for (const std::string_view no : {"no", "false", "0"}) {
        if (engine::sameLetters(cell, no)) return {false, {}};
    }
    return refused<bool>(text, " is neither yes nor no");
}

CellReading<engine::Speed> speedCell(std::string_view text) {
    if (trimmed(text).empty()) return {};
    return fromSpeedText(text, engine::readSpeed(text));
}

CellReading<engine::DefaultRate> defaultRateCell(std::string_view text) {
    if (trimmed(text).empty()) return {};
    return fromSpeedText(text, engine::readDefaultRate(text));
}

std::string quotedCell(std::string_view text) {
    text = trimmed(text);
    const std::size_t kept = cutAt(text, quotedBytes);
    std::string shown = shownOnTerminal(text.substr(0, kept));
    if (kept < text.size()) shown += "...";
    return "'" + shown + "'";
}

}  // namespace zembranox::records

#include "python/term_cells.hpp"

#include "engine/annual/term_limits.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace zembranox::python {

namespace {
// Room for any double in fixed notation: 309 digits before the point, or
// about 340 after it for the smallest.
constexpr std::size_t textRoom = 400;

// The text of a term or of a desk input, read by the records' own reader.
records::TermReading readText(std::string_view text, engine::Term term) { return records::readTerm(text, term); }
records::DeskInputReading readText(std::string_view text, records::DeskInput input) { return records::readDeskInput(text, input); }

// The decimals of each field: the net rate is read as the stated rate, the age in whole months.
int fieldDecimals(engine::Term term) { return engine::termDigits(term).afterPoint; }
int fieldDecimals(records::DeskInput input) {
    return input == records::DeskInput::netRate ? fieldDecimals(engine::Term::statedRate) : 0;
}

template <typename Field>
auto readText(std::string_view text, Field field, Rounding* rounding) {
    const auto exact = readText(text, field);
    if (!rounding || exact.ok()) return exact;
    const auto reading = readText(roundedHalfUp(text, fieldDecimals(field)), field);
    // A value that still does not fit (too many digits) keeps its own reason.
    if (!reading.ok()) return exact;
    rounding->changed = true;
    return reading;
}

bool isPlainNumeral(std::string_view text) {
    const std::size_t point = text.find('.');
    if (text.empty() || text.find('.', point == std::string_view::npos ? point : point + 1) != std::string_view::npos) {
        return false;
    }
    std::size_t digits = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c != '.') {
            return false;
        }
    }
    return digits > 0;
}

// Adds one in the last place of a string of digits that starts with 0: "0999" is "1000".
void addOneInLastPlace(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
}

template <typename Field>
auto notNumber(Field field) {
    auto reading = readText("", field);
    reading.error = "not a number";
    return reading;
}

// Fixed notation, never an exponent: the entry field has none, and 100000.0
// must read as "100000", not as "1e+05".
template <typename Number, typename Field>
auto readShortest(Number value, Field field, Rounding* rounding) {
    if (std::isnan(value)) return readText("", field);
    char text[textRoom];
    const auto written = std::to_chars(text, text + textRoom, value, std::chars_format::fixed);
    if (written.ec != std::errc()) return notNumber(field);
    return readText(std::string_view(text, static_cast<std::size_t>(written.ptr - text)), field, rounding);
}

template <typename Field>
auto readWhole(std::int64_t value, Field field) {
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return readText(std::string_view(text, static_cast<std::size_t>(written.ptr - text)), field);
}

template <typename Field>
auto readAnyCell(const TermCell& cell, Field field, Rounding* rounding) {
    switch (cell.kind) {
    case TermCell::Kind::missing: return readText("", field);
    case TermCell::Kind::number: return readShortest(cell.number, field, rounding);
    case TermCell::Kind::single: return readShortest(cell.single, field, rounding);
    case TermCell::Kind::text: return readText(cell.text, field, rounding);
    case TermCell::Kind::notNumber: break;
    }
    return notNumber(field);
}
}  // namespace

// A whole number has no decimals to round.
records::TermReading readNumber(double value, engine::Term term, Rounding* rounding) {
    return readShortest(value, term, rounding);
}
records::TermReading readNumber(float value, engine::Term term, Rounding* rounding) {
    return readShortest(value, term, rounding);
}
records::TermReading readNumber(std::int64_t value, engine::Term term, Rounding*) { return readWhole(value, term); }
records::TermReading readCell(const TermCell& cell, engine::Term term, Rounding* rounding) {
    return readAnyCell(cell, term, rounding);
}

records::DeskInputReading readNumber(double value, records::DeskInput input, Rounding* rounding) {
    return readShortest(value, input, rounding);
}
records::DeskInputReading readNumber(float value, records::DeskInput input, Rounding* rounding) {
    return readShortest(value, input, rounding);
}
records::DeskInputReading readNumber(std::int64_t value, records::DeskInput input, Rounding*) {
    return readWhole(value, input);
}
records::DeskInputReading readCell(const TermCell& cell, records::DeskInput input, Rounding* rounding) {
    return readAnyCell(cell, input, rounding);
}

std::string roundedHalfUp(std::string_view text, int decimals) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::string_view numeral =
        first == std::string_view::npos ? std::string_view() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const std::size_t point = numeral.find('.');
    const auto places = static_cast<std::size_t>(decimals);
    if (!isPlainNumeral(numeral) || point == std::string_view::npos || numeral.size() - point - 1 <= places) {
        return std::string(text);
    }
    // A leading 0 takes the carry of "9.995"; the reader takes leading zeros.
    std::string digits = "0";
    digits.append(numeral.substr(0, point)).append(numeral.substr(point + 1, places));
    if (numeral[point + 1 + places] >= '5') addOneInLastPlace(digits);
    std::string rounded = digits.substr(0, digits.size() - places);
    if (places > 0) rounded.append(".").append(digits.substr(digits.size() - places));
    return rounded;
}

}  // namespace zembranox::python

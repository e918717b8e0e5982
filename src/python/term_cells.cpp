#include "python/term_cells.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace zembranox::python {

namespace {
// Room for any double in fixed notation: 309 digits before the point, or
// about 340 after it for the smallest.
constexpr std::size_t textRoom = 400;

// The text of a term or of a desk input, read by the book's own reader.
book::TermReading readText(std::string_view text, engine::Term term) { return book::readTerm(text, term); }
book::DeskInputReading readText(std::string_view text, book::DeskInput input) { return book::readDeskInput(text, input); }

template <typename Field>
auto notNumber(Field field) {
    auto reading = readText("", field);
    reading.error = "not a number";
    return reading;
}

// Fixed notation, never an exponent: the entry field has none, and 100000.0
// must read as "100000", not as "1e+05".
template <typename Number, typename Field>
auto readShortest(Number value, Field field) {
    if (std::isnan(value)) return readText("", field);
    char text[textRoom];
    const auto written = std::to_chars(text, text + textRoom, value, std::chars_format::fixed);
    if (written.ec != std::errc()) return notNumber(field);
    return readText(std::string_view(text, static_cast<std::size_t>(written.ptr - text)), field);
}

template <typename Field>
auto readWhole(std::int64_t value, Field field) {
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return readText(std::string_view(text, static_cast<std::size_t>(written.ptr - text)), field);
}

template <typename Field>
auto readAnyCell(const TermCell& cell, Field field) {
    switch (cell.kind) {
    case TermCell::Kind::missing: return readText("", field);
    case TermCell::Kind::number: return readShortest(cell.number, field);
    case TermCell::Kind::single: return readShortest(cell.single, field);
    case TermCell::Kind::text: return readText(cell.text, field);
    case TermCell::Kind::notNumber: break;
    }
    return notNumber(field);
}
}  // namespace

book::TermReading readNumber(double value, engine::Term term) { return readShortest(value, term); }
book::TermReading readNumber(float value, engine::Term term) { return readShortest(value, term); }
book::TermReading readNumber(std::int64_t value, engine::Term term) { return readWhole(value, term); }
book::TermReading readCell(const TermCell& cell, engine::Term term) { return readAnyCell(cell, term); }

book::DeskInputReading readNumber(double value, book::DeskInput input) { return readShortest(value, input); }
book::DeskInputReading readNumber(float value, book::DeskInput input) { return readShortest(value, input); }
book::DeskInputReading readNumber(std::int64_t value, book::DeskInput input) { return readWhole(value, input); }
book::DeskInputReading readCell(const TermCell& cell, book::DeskInput input) { return readAnyCell(cell, input); }

}  // namespace zembranox::python

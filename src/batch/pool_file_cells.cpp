#include "batch/pool_file_cells.hpp"

#include "engine/text/plain_text.hpp"

#include "engine/conventions/speed_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace zembranox::batch {

using engine::trimmed;

namespace {

std::optional<double> parsed(std::string_view text) {
    double value = 0.0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string_view RowCells::text(std::size_t column) const {
    const std::optional<std::size_t> index = places_.index[column];
    if (!index || *index >= record_.fields.size()) return {};
    return trimmed(record_.fields[*index]);
}

void RowCells::fail(std::size_t column, std::string_view why) {
    if (!error_.empty()) return;
    error_ = std::string(wanted_[column].name) + ": " + std::string(why);
}

std::optional<double> RowCells::number(std::size_t column) {
    const std::string_view cell = text(column);
    if (cell.empty()) return std::nullopt;
    const std::optional<double> value = parsed(cell);
    if (!value) fail(column, "'" + std::string(cell) + "' is not a number");
    return value;
}

std::optional<int> RowCells::months(std::size_t column) {
    const std::optional<double> value = number(column);
    if (!value) return std::nullopt;
    if (*value != std::floor(*value) || std::abs(*value) > 100000.0) {
        fail(column, "'" + std::string(text(column)) + "' is not a whole number of months");
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

double RowCells::requiredNumber(std::size_t column) {
    const std::optional<double> value = number(column);
    if (!value && text(column).empty()) fail(column, "the cell is empty");
    return value.value_or(0.0);
}

int RowCells::requiredMonths(std::size_t column) {
    const std::optional<int> value = months(column);
    if (!value && text(column).empty()) fail(column, "the cell is empty");
    return value.value_or(0);
}

std::optional<engine::Speed> RowCells::prepayment(std::size_t column) {
    engine::TextReading<engine::Speed> read = engine::readSpeed(text(column));
    if (!read.value) fail(column, "'" + std::string(text(column)) + "': " + std::string(read.problem));
    return std::move(read.value);
}

std::optional<engine::DefaultRate> RowCells::defaults(std::size_t column) {
    const engine::TextReading<engine::DefaultRate> read = engine::readDefaultRate(text(column));
    if (!read.value) fail(column, "'" + std::string(text(column)) + "': " + std::string(read.problem));
    return read.value;
}

std::optional<bool> RowCells::yesNo(std::size_t column) {
    const std::string_view cell = text(column);
    if (cell.empty()) return std::nullopt;
    for (const std::string_view yes : {"yes", "true", "1"}) {
        if (engine::sameLetters(cell, yes)) return true;
    }
    for (const std::string_view no : {"no", "false", "0"}) {
        if (engine::sameLetters(cell, no)) return false;
    }
    fail(column, "'" + std::string(cell) + "' is neither yes nor no");
    return std::nullopt;
}

std::optional<engine::Programme> RowCells::programme(std::size_t column) {
    const std::string_view cell = text(column);
    if (cell.empty()) return std::nullopt;
    const std::optional<engine::Programme> named = engine::programmeNamed(cell);
    if (!named) fail(column, "'" + std::string(cell) + "' is none of GNMA I, GNMA II, FNMA, FHLMC");
    return named;
}

std::string exactNumber(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

}  // namespace zembranox::batch

#include "batch/pool_file_cells.hpp"

#include "records/trimmed_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace zembranox::batch {

using records::trimmed;

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::optional<double> parsed(std::string_view text) {
    double value = 0.0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "150 PSA" into 150 and "psa"; empty when the text is not a number and a word.
std::optional<std::pair<double, std::string>> amountAndUnit(std::string_view text) {
    const std::size_t space = text.find_last_of(" \t");
    if (space == std::string_view::npos) return std::nullopt;
    const std::optional<double> amount = parsed(trimmed(text.substr(0, space)));
    if (!amount) return std::nullopt;
    return std::pair{*amount, lower(trimmed(text.substr(space + 1)))};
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

std::optional<engine::PrepayAssumption> RowCells::prepayment(std::size_t column) {
    const auto read = amountAndUnit(text(column));
    constexpr std::array units{std::pair{"smm", engine::PrepayModel::smm}, std::pair{"cpr", engine::PrepayModel::cpr},
                               std::pair{"psa", engine::PrepayModel::psa}};
    for (const auto& [unit, model] : units) {
        if (read && read->second == unit) return engine::PrepayAssumption{model, read->first};
    }
    fail(column, "'" + std::string(text(column)) + "' is no speed such as 150 PSA, 6 CPR or 0.5 SMM");
    return std::nullopt;
}

std::optional<engine::DefaultAssumption> RowCells::defaults(std::size_t column) {
    const auto read = amountAndUnit(text(column));
    constexpr std::array units{std::pair{"mdr", engine::DefaultModel::mdr}, std::pair{"cdr", engine::DefaultModel::cdr},
                               std::pair{"sda", engine::DefaultModel::sda}};
    for (const auto& [unit, model] : units) {
        if (read && read->second == unit) return engine::DefaultAssumption{model, read->first};
    }
    fail(column, "'" + std::string(text(column)) + "' is no default rate such as 100 SDA, 2 CDR or 0.5 MDR");
    return std::nullopt;
}

std::optional<bool> RowCells::yesNo(std::size_t column) {
    const std::string cell = lower(text(column));
    if (cell.empty()) return std::nullopt;
    if (cell == "yes" || cell == "true" || cell == "1") return true;
    if (cell == "no" || cell == "false" || cell == "0") return false;
    fail(column, "'" + cell + "' is neither yes nor no");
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

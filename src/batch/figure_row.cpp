#include "batch/figure_row.hpp"

#include "batch/csv_fields.hpp"
#include "records/fixed_text.hpp"
#include "records/loan_figures.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace zembranox::batch {

std::string figureText(double value, int decimals) {
    if (decimals == shortestText) {
        std::array<char, 32> text{};
        char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
        return std::string(text.data(), end);
    }
    std::string text = records::fixedText(value, decimals);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string blankNonFinite(std::span<std::optional<double>> values, std::span<const FigureColumn> columns,
                           bool explained) {
    std::string message;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i] || std::isfinite(*values[i])) continue;
        if (message.empty() && (!explained || std::isinf(*values[i]))) {
            message = records::arithmeticFailureMessage(std::string(columns[i].name) + " is not a finite number");
        }
        values[i].reset();
    }
    return message;
}

void appendFigureTexts(std::vector<std::string>& texts, std::span<const std::optional<double>> values,
                       std::span<const FigureColumn> columns) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        texts.push_back(values[i] ? figureText(*values[i], columns[i].decimals) : std::string());
    }
}

namespace {
// The name a column is read by, where it is read.
std::optional<std::string_view> readAs(const Header& header, std::span<const ColumnSpec> columns, std::size_t at) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (header.place[c] == at) return columns[c].name;
    }
    return std::nullopt;
}
}  // namespace

FigureLayout::FigureLayout(const Header& header, std::span<const ColumnSpec> columns,
                           std::span<const std::string_view> figureNames, bool inPlace)
    : names_(header.names), carried_(header.names.size()) {
    for (const std::string_view figure : figureNames) {
        std::size_t at = 0;
        while (at < carried_ && !sameColumnName(header.names[at], figure)) ++at;
        const std::optional<std::string_view> read = at < carried_ ? readAs(header, columns, at) : std::nullopt;
        if (at < carried_ && (!inPlace || (read && !sameColumnName(*read, figure)))) {
            problem_ = "the header has a column \"" + std::string(figure) + "\", which this command writes";
            if (read) problem_ += " (--columns reads it as " + std::string(*read) + ")";
            return;
        }
        if (at == carried_) {
            at = names_.size();
            names_.emplace_back(figure);
        }
        placeOfFigure_.push_back(at);
    }
    figureIn_.assign(names_.size(), -1);
    for (std::size_t f = 0; f < placeOfFigure_.size(); ++f) figureIn_[placeOfFigure_[f]] = static_cast<int>(f);
}

std::string FigureLayout::headerLine() const {
    std::string line;
    for (const std::string& name : names_) {
        appendCsvField(line, name);
        line += ',';
    }
    line.back() = '\n';
    return line;
}

void FigureLayout::appendRow(std::string& out, const CsvRecord& record, std::span<const std::string> figures,
                             bool refused) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const int figure = figureIn_[i];
        const bool carried =
            i < carried_ && (figure < 0 || (refused && figures[static_cast<std::size_t>(figure)].empty()));
        if (carried) {
            if (i < record.size()) appendCsvField(out, record[i]);
        } else if (figure >= 0) {
            appendCsvField(out, figures[static_cast<std::size_t>(figure)]);
        }
        out += ',';
    }
    out.back() = '\n';
}

}  // namespace zembranox::batch

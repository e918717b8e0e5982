#pragma once
// The rows of the commands that write a row's own columns and then its
// figures by name: where each figure goes, the header line, and each figure
// written whole, whatever its size: a fixed number of decimals, or the
// shortest text that reads back as the same double. Never nan or inf: a
// figure that is not finite is written empty, and its row says which.

#include "batch/csv_reader.hpp"
#include "batch/header.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zembranox::batch {

inline constexpr int shortestText = -1;

struct FigureColumn {
    std::string_view name;
    int decimals;  // fixed decimals, or shortestText
};

// The text of a finite figure; one that rounds to 0 at its decimals is
// written without a sign.
std::string figureText(double value, int decimals);

// Each of `values` that is not finite made absent; "arithmetic failure:
// NAME is not a finite number" for the first, by its column, or empty when
// every one is finite (or absent). Where the computation has said why some
// figures are none (`explained`), a NaN is one of those and only an infinity
// is a failure.
std::string blankNonFinite(std::span<std::optional<double>> values, std::span<const FigureColumn> columns,
                           bool explained = false);

// Each of `values` as its column writes it, empty where absent, after `texts`.
void appendFigureTexts(std::vector<std::string>& texts, std::span<const std::optional<double>> values,
                       std::span<const FigureColumn> columns);

// Where a command's figures stand in its rows: after the row's own columns,
// or, where `inPlace` and the header has a column of a figure's name, in
// that column (the pool pricing commands read a price or a yield and write
// both), unless --columns reads that column as another of `columns`.
// Otherwise such a header cannot serve.
class FigureLayout {
public:
    FigureLayout() = default;
    FigureLayout(const Header& header, std::span<const ColumnSpec> columns,
                 std::span<const std::string_view> figureNames, bool inPlace);
    // Why the header cannot take the figures; empty when it can.
    const std::string& problem() const { return problem_; }
    std::string headerLine() const;
    // The record's fields (those beyond the header dropped, those lacking
    // empty), then `figures`, one text per figure name, as a CSV line. A
    // refused row keeps every field it was given: an empty figure in place
    // of one leaves it as it was.
    void appendRow(std::string& out, const CsvRecord& record, std::span<const std::string> figures,
                   bool refused = false) const;

private:
    std::vector<std::string> names_;  // every column written
    std::size_t carried_ = 0;         // the header's columns, first
    std::vector<std::size_t> placeOfFigure_;
    std::vector<int> figureIn_;  // of each column written, the figure it holds; -1 for none
    std::string problem_;
};

}  // namespace zembranox::batch

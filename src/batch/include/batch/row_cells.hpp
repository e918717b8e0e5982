#pragma once
// The cells of one row that a command reads, by the index of its column in
// the command's ColumnSpecs, each read in the grammar of its kind
// (records/cell_text.hpp): a blank cell, or a column the file lacks, is
// absent. The first cell that cannot be read is remembered, with its
// column's name: "wac: 'nine' is not a number".

#include "batch/csv_reader.hpp"
#include "batch/header.hpp"
#include "records/cell_text.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zembranox::batch {

class RowCells {
public:
    RowCells(const CsvRecord& record, const Header& header, std::span<const ColumnSpec> columns)
        : record_(record), header_(header), columns_(columns) {}

    template <typename Value>
    using Kind = records::CellReading<Value> (*)(std::string_view);

    // The column's cell, trimmed; empty when blank or absent.
    std::string_view text(std::size_t column) const;
    // Whether the header has the column at all.
    bool present(std::size_t column) const { return header_.place[column].has_value(); }

    template <typename Value>
    std::optional<Value> read(std::size_t column, Kind<Value> kind) {
        records::CellReading<Value> cell = kind(text(column));
        if (!cell.problem.empty()) fail(column, cell.problem);
        return std::move(cell.value);
    }

    // A blank cell is a problem too; `otherwise` stands in for what could not be read.
    template <typename Value>
    Value required(std::size_t column, Kind<Value> kind, Value otherwise = {}) {
        if (text(column).empty()) fail(column, "missing");
        return read(column, kind).value_or(std::move(otherwise));
    }

    const std::string& error() const { return error_; }
    // Remembers why the row cannot be read, unless an earlier cell said so.
    void fail(std::size_t column, std::string_view why);

private:
    const CsvRecord& record_;
    const Header& header_;
    std::span<const ColumnSpec> columns_;
    std::string error_;
};

}  // namespace zembranox::batch

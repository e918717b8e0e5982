#pragma once
// The cells of one row of a pool file, read for the standard's commands:
// numbers and whole months (a blank cell, or a column the file lacks, is
// absent), the speeds and default rates every tool reads ("150 PSA", "6 CPR",
// "1 SMM", monthly SMMs; "100 SDA", "2 CDR", "0.5 MDR"), yes or no, and a
// programme's name. The first cell that cannot be read is
// remembered with its column's name.

#include "batch/column_map.hpp"
#include "batch/csv_reader.hpp"
#include "engine/conventions/speed.hpp"
#include "engine/history/generic_assumptions.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zembranox::batch {

class RowCells {
public:
    RowCells(const CsvRecord& record, const ColumnPlaces& places, std::span<const WantedColumn> wanted)
        : record_(record), places_(places), wanted_(wanted) {}

    std::string_view text(std::size_t column) const;
    // Whether the file has the column at all.
    bool given(std::size_t column) const { return places_.index[column].has_value(); }
    std::optional<double> number(std::size_t column);
    std::optional<int> months(std::size_t column);
    // A required cell that is absent is an error too.
    double requiredNumber(std::size_t column);
    int requiredMonths(std::size_t column);
    // In the grammar of speed_text.hpp.
    std::optional<engine::Speed> prepayment(std::size_t column);
    std::optional<engine::DefaultRate> defaults(std::size_t column);
    std::optional<bool> yesNo(std::size_t column);
    // "GNMA I", "FNMA"... as engine::programmeNamed reads them.
    std::optional<engine::Programme> programme(std::size_t column);

    const std::string& error() const { return error_; }
    // Remembers why the row cannot be read, unless an earlier cell said so.
    void fail(std::size_t column, std::string_view why);

private:

    const CsvRecord& record_;
    const ColumnPlaces& places_;
    std::span<const WantedColumn> wanted_;
    std::string error_;
};

// The shortest text that reads back as the same double.
std::string exactNumber(double value);

}  // namespace zembranox::batch

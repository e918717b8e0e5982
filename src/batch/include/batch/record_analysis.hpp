#pragma once
// One record of a file of loans taken as the entry screen would take it: read
// the five terms (and net_rate and age where the header has them), then check
// and analyse them. A record that cannot be read is `invalid`, with a message
// that names its line, the column and why.

#include "batch/csv_reader.hpp"
#include "batch/header.hpp"
#include "records/desk_columns.hpp"
#include "records/loan_figures.hpp"

#include <optional>
#include <span>
#include <string>

namespace zembranox::batch {

// The columns of a loan, in the order of engine::allTerms, then with
// `deskInputs` net_rate and age (records::DeskInput order), which may be absent.
std::span<const ColumnSpec> loanColumns(bool deskInputs);

struct RecordReading {
    engine::LoanTerms terms;
    records::DeskInputs deskInputs;
    std::string error;  // "line N, column NAME: REASON" or "line N: REASON"; empty when read
    bool ok() const { return error.empty(); }
};

// `header` found loanColumns(true) or loanColumns(false).
RecordReading readRecord(const CsvRecord& record, const Header& header);

struct RecordFigures {
    records::LoanFigures loan;
    std::optional<records::DeskColumns> desk;  // only when asked for
};

// With `desk`, the desk columns too, from the net_rate and age the header
// located. A record that can be read but whose `carryProblem` is not empty
// ("column NAME: REASON") is invalid with it.
RecordFigures analyseRecord(const CsvRecord& record, const Header& header, engine::Schedule& schedule, bool desk,
                            std::string_view carryProblem = {});

}  // namespace zembranox::batch

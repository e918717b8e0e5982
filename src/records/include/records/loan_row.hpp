#pragma once
// One loan read from the cells of a row, as the entry screen would take its
// terms: the five terms, then the desk's net rate and age where asked for.
// The first cell that is not a value of its column names the column and why,
// and the row has no terms. Every tool reads its rows through here, whatever
// its cells hold (text in a file, numbers in a frame).

#include "engine/annual/loan_terms.hpp"
#include "records/desk_columns.hpp"
#include "records/term_text.hpp"

#include <array>
#include <string>
#include <string_view>

namespace zembranox::records {

struct RowReading {
    engine::LoanTerms terms;  // every term, when all were read
    DeskInputs desk;          // the net rate and age read, or their defaults
    std::string_view column;  // the column of the first cell that could not be read
    std::string_view error;   // why, as readTerm or readDeskInput gives it; empty when all were read
    bool ok() const { return error.empty(); }
    // "column rate: more decimals than the field holds"
    std::string problem() const;
};

// The five terms, each read by `readTerm(term)` as a TermReading, stopping at
// the first that cannot be read.
template <typename ReadTerm>
RowReading readTerms(ReadTerm readTerm) {
    RowReading row;
    for (engine::Term term : engine::allTerms) {
        const TermReading reading = readTerm(term);
        if (!reading.ok()) return {{}, {}, termColumn(term), reading.error};
        engine::setTerm(row.terms, term, reading.value);
    }
    return row;
}

// Then the net rate and the age, each read by `readInput(input)` as a
// DeskInputReading (no value: the input's default), unless a term failed; a
// net rate above the stated rate is no value of its column either.
template <typename ReadInput>
void readDeskInputs(RowReading& row, ReadInput readInput) {
    for (const DeskInput input : {DeskInput::netRate, DeskInput::age}) {
        if (!row.ok()) return;
        const DeskInputReading reading = readInput(input);
        if (!reading.ok()) {
            row.column = deskInputColumn(input);
            row.error = reading.error;
        } else if (reading.value) {
            setDeskInput(row.desk, input, *reading.value);
        }
    }
    if (const std::string_view problem = netRateProblem(row.terms, row.desk); row.ok() && !problem.empty()) {
        row.column = deskInputColumn(DeskInput::netRate);
        row.error = problem;
    }
}

// `texts` in the order of engine::allTerms: principal, rate, months, yield, price.
RowReading readRow(const std::array<std::string_view, 5>& texts);

}  // namespace zembranox::records

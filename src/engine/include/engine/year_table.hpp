#pragma once
// The balance left at the end of each whole year of the remaining life, read
// from the schedule of the last trial: the table of the printed report.

#include "engine/loan_terms.hpp"
#include "engine/schedule.hpp"

#include <array>

namespace zembranox::engine {

struct YearRow {
    int year = 0;
    double endingBalance = 0.0;  // rounded to the cent
};

struct YearTable {
    std::array<YearRow, 30> rows{};
    int count = 0;
};

// One row per whole year, until the first year whose year-end flow is 0: the
// loan was paid off before it. The months of a last part-year get no row. A
// life beyond the arrays fails rather than reading past them.
YearTable yearTable(const LoanTerms& terms, const Schedule& schedule);

}  // namespace zembranox::engine

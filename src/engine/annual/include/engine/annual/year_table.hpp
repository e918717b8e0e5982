#pragma once
// The balance left at the end of each whole year of the remaining life, read
// from the schedule of the last trial: the table of the printed report.

#include "engine/annual/loan_terms.hpp"
#include "engine/annual/schedule.hpp"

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

// The year table of `terms` at an annual prepayment rate, built in `schedule`:
// the report's table had the search stopped there. Throws
// std::invalid_argument for terms the entry checks refuse or a rate outside 0
// to 100 (with the sentence of checkTerms or speedProblem).
YearTable yearEndsAtSpeed(const LoanTerms& terms, float annualRate, Schedule& schedule);

}  // namespace zembranox::engine

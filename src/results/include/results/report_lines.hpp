#pragma once
// The printed report as the lines it is made of: the terms, the implied
// annual prepayment and the year table, up to the carriage-return line that
// closes it. Ending the page is the printer's business.

#include "engine/annual/loan_analysis.hpp"
#include "engine/annual/loan_terms.hpp"
#include "engine/annual/schedule.hpp"

#include <string>
#include <vector>

namespace zembranox::results {

// `schedule` holds the schedule of the implied prepayment, as the search left it.
std::vector<std::string> reportLines(const engine::LoanTerms& terms, const engine::LoanAnalysis& analysis,
                                     const engine::Schedule& schedule);

}  // namespace zembranox::results

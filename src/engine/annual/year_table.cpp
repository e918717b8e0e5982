#include "engine/annual/year_table.hpp"

#include "engine/annual/cash_flow_schedule.hpp"
#include "engine/conventions/speed.hpp"
#include "engine/annual/rounding.hpp"
#include "engine/annual/term_checks.hpp"
#include "engine/text/refusal.hpp"

#include <cmath>
#include <stdexcept>

namespace zembranox::engine {

YearTable yearTable(const LoanTerms& terms, const Schedule& schedule) {
    const int years = static_cast<int>(std::floor(terms.remainingMonths / 12.0f));
    YearTable table;
    for (int year = 1; year <= years; ++year) {
        const int month = 12 * year;
        if (schedule.monthFlow.at(month) == 0.0) break;
        if (table.count == static_cast<int>(table.rows.size())) throw std::out_of_range("year table is full");
        table.rows[table.count++] = {year, roundDecimals(schedule.monthEndBalance.at(month), 100.0)};
    }
    return table;
}

YearTable yearEndsAtSpeed(const LoanTerms& terms, float annualRate, Schedule& schedule) {
    refuse(checkTerms(terms).reason);
    refuse(speedProblem({SpeedUnit::annual, static_cast<double>(annualRate), {}}));
    schedule.clear();
    buildSchedule(schedule, terms, monthlyRate(terms.statedRate), annualRate);
    return yearTable(terms, schedule);
}

}  // namespace zembranox::engine

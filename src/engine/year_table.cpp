#include "engine/year_table.hpp"

#include "engine/rounding.hpp"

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

}  // namespace zembranox::engine

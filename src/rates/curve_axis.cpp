#include "rates/curve_axis.hpp"

#include <algorithm>
#include <chrono>

namespace zembranox::rates {

namespace {
std::chrono::sys_days daysOf(const engine::Date& date) {
    return std::chrono::year_month_day(std::chrono::year(date.year), std::chrono::month(static_cast<unsigned>(date.month)),
                                       std::chrono::day(static_cast<unsigned>(date.day)));
}
}  // namespace

int actualDays(const engine::Date& from, const engine::Date& to) {
    return static_cast<int>((daysOf(to) - daysOf(from)).count());
}

double curveYears(const engine::Date& settlement, const engine::Date& paid) {
    return actualDays(settlement, paid) / 365.0;
}

// Month k is paid as the settlement's own month would be had it settled k
// months later: on the same day of its month, or the month's last day where
// it is shorter. That day is the latest of a year's first payments.
void poolFlowYears(const engine::Settlement& settlement, std::span<double> out) {
    const engine::Date month = engine::firstOfMonth(settlement.date);
    const engine::Date first = engine::firstPaymentDate(settlement);
    int day = first.day;
    for (int k = 1; k < 12; ++k) {
        day = std::max(day, engine::firstPaymentDate({engine::addMonths(month, k), settlement.statedDelay}).day);
    }
    int days = actualDays(settlement.date, first);
    engine::Date paid = first;
    for (std::size_t k = 0; k < out.size(); ++k) {
        out[k] = days / 365.0;
        const int index = paid.year * 12 + paid.month;  // the next month's, from 1 in year 0
        const engine::Date next{index / 12, index % 12 + 1, 0};
        const int nextDay = std::min(day, engine::daysInMonth(next.year, next.month));
        days += engine::daysInMonth(paid.year, paid.month) - paid.day + nextDay;
        paid = {next.year, next.month, nextDay};
    }
}

}  // namespace zembranox::rates

#include "rates/curve_axis.hpp"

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

void poolFlowYears(const engine::Settlement& settlement, std::span<double> out) {
    const engine::Date first = engine::firstPaymentDate(settlement);
    for (std::size_t k = 0; k < out.size(); ++k) {
        out[k] = curveYears(settlement.date, engine::addMonths(first, static_cast<int>(k)));
    }
}

}  // namespace zembranox::rates

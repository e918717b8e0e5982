#include "engine/conventions/settlement.hpp"

namespace zembranox::engine {

std::string_view settlementProblem(const Settlement& settlement) {
    if (!isValidDate(settlement.date)) return "settlement must be a calendar date";
    if (settlement.statedDelay < 1 || settlement.statedDelay > 360) return "stated delay must be 1 to 360 days";
    const Date paid = firstPaymentDate(settlement);
    if (paid.year > 9999) return "settlement is too late for its first payment";
    const bool before = paid.year < settlement.date.year ||
                        (paid.year == settlement.date.year &&
                         (paid.month < settlement.date.month ||
                          (paid.month == settlement.date.month && paid.day < settlement.date.day)));
    if (before) return "settlement falls after the month's payment date: the delay is too short";
    return {};
}

Date firstPaymentDate(const Settlement& settlement) {
    const int after = settlement.statedDelay - 1;
    Date paid = addMonths(firstOfMonth(settlement.date), after / 30);
    paid.day = after % 30 + 1;
    if (paid.day > daysInMonth(paid.year, paid.month)) paid.day = daysInMonth(paid.year, paid.month);
    return paid;
}

SettlementTiming settlementTiming(const Settlement& settlement) {
    SettlementTiming timing;
    timing.accruedDays = days360(firstOfMonth(settlement.date), settlement.date);
    timing.firstFlowYears = days360(settlement.date, firstPaymentDate(settlement)) / 360.0;
    return timing;
}

}  // namespace zembranox::engine

#include "engine/conventions/settlement.hpp"

namespace zembranox::engine {

std::string_view settlementProblem(const Settlement& settlement) {
    if (!isValidDate(settlement.date)) return "settlement must be a calendar date";
    if (settlement.statedDelay < 1 || settlement.statedDelay > 360) return "stated delay must be 1 to 360 days";
    if (firstPaymentDate(settlement).year > 9999) return "settlement is too late for its first payment";
    if (accruedDays(settlement.date) > settlement.statedDelay - 1) {
        return "settlement falls after the month's payment date: the delay is too short";
    }
    return {};
}

Date firstPaymentDate(const Settlement& settlement) {
    const int after = settlement.statedDelay - 1;
    Date paid = addMonths(firstOfMonth(settlement.date), after / 30);
    paid.day = after % 30 + 1;
    if (paid.day > daysInMonth(paid.year, paid.month)) paid.day = daysInMonth(paid.year, paid.month);
    return paid;
}

int accruedDays(const Date& date) { return days360(firstOfMonth(date), date); }

int daysBetweenFirsts(const Date& from, const Date& to) {
    return 30 * monthsBetween(from, to) + accruedDays(to) - accruedDays(from);
}

SettlementTiming settlementTiming(const Settlement& settlement) {
    SettlementTiming timing;
    timing.accruedDays = accruedDays(settlement.date);
    timing.firstFlowYears = (settlement.statedDelay - 1 - timing.accruedDays) / 360.0;
    return timing;
}

double accruedPer100(double netCoupon, const SettlementTiming& timing) { return netCoupon * timing.accruedDays / 360.0; }

}  // namespace zembranox::engine

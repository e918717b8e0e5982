#pragma once
// When a pool trade settles and when its flows arrive. The buyer takes the
// whole month of settlement: the factor is that of its first day, the seller
// is paid the interest accrued from then to settlement (30/360), and each
// month's flow reaches the investor the stated delay after the month began,
// counted as the first day plus delay - 1 days (45 days: the 15th of the next
// month, 75: the 15th of the month after).
//
// Every time is counted from the first of a month, where the day count's
// adjustments of a start on the 31st or the last of February do not arise:
// the first flow is delay - 1 days of 30/360 after the first of the month
// whatever the month's length, so the time from settlement to it is that
// less the days accrued, and a day's accrual and its discounting add up.

#include "engine/conventions/day_count.hpp"

#include <string_view>

namespace zembranox::engine {

struct Settlement {
    Date date;
    int statedDelay = 45;  // days: 45 Ginnie I, 50 Ginnie II, 55 Fannie, 75 Freddie; 1 to 360
};

// Empty when it can be used; functions that take it throw
// std::invalid_argument with the sentence.
std::string_view settlementProblem(const Settlement& settlement);

struct SettlementTiming {
    int accruedDays = 0;          // 30/360, from the first of the month to settlement
    // (delay - 1 - accruedDays) / 360, from settlement to the month's flow; later ones a twelfth apart.
    double firstFlowYears = 0.0;
};

SettlementTiming settlementTiming(const Settlement& settlement);
// The interest accrued to settlement per 100 of face at a net coupon, percent: coupon x days / 360.
double accruedPer100(double netCoupon, const SettlementTiming& timing);
// 30/360 days from the first of the date's month to the date.
int accruedDays(const Date& date);
// 30/360 days from one date to a later one counted from the firsts of their
// months: 30 a month between the months, plus the later date's accrued days,
// less the earlier's. It adds up where days360 from a 31st or the last of
// February does not.
int daysBetweenFirsts(const Date& from, const Date& to);
// The calendar date the first month's flow is paid: the day delay - 1 days
// after the first, on the last day of a month too short for it.
Date firstPaymentDate(const Settlement& settlement);

}  // namespace zembranox::engine

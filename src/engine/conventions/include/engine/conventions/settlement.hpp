#pragma once
// When a pool trade settles and when its flows arrive. The buyer takes the
// whole month of settlement: the factor is that of its first day, the seller
// is paid the interest accrued from then to settlement (30/360), and each
// month's flow reaches the investor the stated delay after the month began,
// counted as the first day plus delay - 1 days (45 days: the 15th of the next
// month, 75: the 15th of the month after).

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
    double firstFlowYears = 0.0;  // 30/360, from settlement to the month's flow; later ones a twelfth apart
};

SettlementTiming settlementTiming(const Settlement& settlement);
// The date the first month's flow is paid.
Date firstPaymentDate(const Settlement& settlement);

}  // namespace zembranox::engine

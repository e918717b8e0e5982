#pragma once
// The total rate of return of a pass-through held from settlement to a
// horizon: its flows of the months held, each reinvested (or, paid after the
// horizon by the delay, discounted back) at a reinvestment rate, and the rest
// of the pool sold at the horizon at a horizon yield, the speed running on.
// Rates are bond-equivalent, percent; values per 100 of current face at
// settlement, accrued interest included. Times are 30/360 from the first of
// the settlement month (daysBetweenFirsts). A pool paid off by the horizon
// has nothing to sell: its value is its flows reinvested.

#include "engine/pricing/pool_pricing.hpp"

#include <string_view>

namespace zembranox::engine {

struct Horizon {
    Date date;                      // the sale settles then, with the pool's stated delay
    double reinvestmentYield = 0.0;
    double horizonYield = 0.0;      // the sale's yield
};

struct TotalReturn {
    int monthsHeld = 0;         // months whose flows the holder keeps
    double horizonFactor = 0.0;  // balance sold over the current face at settlement
    double salePrice = 0.0;      // clean, per 100 of the balance sold; NaN when nothing is left to sell
    double horizonValue = 0.0;   // flows with their reinvestment, plus the sale with its accrued interest
    double bondEquivalentReturn = 0.0;  // 200 ((value / cost)^(1 / 2T) - 1), percent
    double totalReturn = 0.0;           // 100 (value / cost - 1), percent
    PoolPricing atSettlement;
    std::string_view message;  // why a figure is missing; empty when none is
};

std::string_view horizonProblem(const Horizon& horizon, const PoolTerms& terms, const Settlement& settlement);

// std::invalid_argument as pricePool, and for a horizon that horizonProblem refuses.
TotalReturn totalReturn(const PoolTerms& terms, const PrepaymentModel& prepayment, const Settlement& settlement,
                        const PoolQuote& quote, const Horizon& horizon);

}  // namespace zembranox::engine

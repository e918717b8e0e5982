#pragma once
// What a desk reads of a tranche's flows: when it pays principal and its
// average life, and its price and yield from settlement as a pool's.

#include "engine/conventions/settlement.hpp"
#include "engine/deals/deal_waterfall.hpp"
#include "engine/pricing/pool_pricing.hpp"

#include <cmath>

namespace zembranox::engine {

struct TrancheLife {
    // Years from the deal's start, each month k at k / 12, weighted by the
    // principal paid then (an accrual class's accretion is not paid; its
    // payment later is); an IO's by its notional's run-off. NaN with none.
    double averageLife = NAN;
    int firstMonth = 0;  // the months of the first and last principal (an IO's run-off); 0 with none
    int lastMonth = 0;
};

TrancheLife trancheLife(const TrancheFlows& tranche);

// Priced at the quote as priceFlows prices a pool's flows: from settlement
// in the deal's first month, per 100 of the tranche's balance at the start
// (an IO's notional), accruing interest at its first coupon. An IO's average
// life and principal-weighted figures read its notional's run-off.
// std::invalid_argument as priceFlows, and for a tranche with no balance (a
// residual of interest alone); engine::ArithmeticFailure as priceFlows.
PoolPricing priceTranche(const TrancheFlows& tranche, const Settlement& settlement, const PoolQuote& quote,
                         double shiftBp = 10.0);

}  // namespace zembranox::engine

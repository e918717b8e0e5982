#include "engine/deals/tranche_figures.hpp"

#include <stdexcept>
#include <string>

namespace zembranox::engine {

namespace {
// What a month repays: its principal, or an IO's notional that runs off.
double repaid(const TrancheFlows& tranche, int k) {
    const CashFlows& f = tranche.flows;
    return tranche.notional ? f.balanceBefore(k) - f.month(k).balance : f.month(k).principal;
}
}  // namespace

TrancheLife trancheLife(const TrancheFlows& tranche) {
    TrancheLife life;
    double weighted = 0.0, total = 0.0;
    for (int k = 1; k <= tranche.flows.count(); ++k) {
        const double paid = repaid(tranche, k);
        if (paid <= 0.0) continue;
        if (life.firstMonth == 0) life.firstMonth = k;
        life.lastMonth = k;
        weighted += k * paid;
        total += paid;
    }
    if (total > 0.0) life.averageLife = weighted / total / 12.0;
    return life;
}

PoolPricing priceTranche(const TrancheFlows& tranche, const Settlement& settlement, const PoolQuote& quote,
                         double shiftBp) {
    if (!(tranche.flows.startBalance > 0.0)) {
        throw std::invalid_argument("tranche " + tranche.name + ": it holds no balance to price per 100");
    }
    if (!tranche.notional) return priceFlows(tranche.flows, tranche.coupon, settlement, quote, shiftBp);
    CashFlows timed = tranche.flows;
    for (int k = 1; k <= timed.count(); ++k)
        timed.months[static_cast<std::size_t>(k - 1)].principal = repaid(tranche, k);
    return priceFlows(timed, tranche.coupon, settlement, quote, shiftBp);
}

}  // namespace zembranox::engine

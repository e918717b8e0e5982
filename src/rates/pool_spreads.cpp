#include "rates/pool_spreads.hpp"

#include "engine/flows/pool_terms.hpp"
#include "engine/text/refusal.hpp"
#include "rates/curve_axis.hpp"
#include "rates/z_spread.hpp"

#include <array>
#include <vector>

namespace zembranox::rates {

namespace {
// A pool's flows per 100 of current face at their times on the curve, on
// the stack for any pool's months.
class PoolTimedFlows {
public:
    PoolTimedFlows(const engine::CashFlows& flows, const engine::Settlement& settlement) {
        engine::refuse(engine::settlementProblem(settlement));
        const auto count = static_cast<std::size_t>(flows.count());
        if (count > years_.size()) {
            heapYears_.resize(count);
            heapAmounts_.resize(count);
        }
        const std::span<double> years = count > years_.size() ? std::span<double>(heapYears_)
                                                               : std::span<double>(years_).first(count);
        const std::span<double> amounts = count > years_.size() ? std::span<double>(heapAmounts_)
                                                                : std::span<double>(amounts_).first(count);
        poolFlowYears(settlement, years);
        const double per100 = 100.0 / flows.startBalance;
        for (std::size_t k = 0; k < count; ++k) amounts[k] = flows.months[k].cashFlow * per100;
        timed_ = {years, amounts};
    }
    const TimedFlows& timed() const { return timed_; }

private:
    std::array<double, engine::maxPoolMonths> years_, amounts_;
    std::vector<double> heapYears_, heapAmounts_;
    TimedFlows timed_;
};
}  // namespace

PoolSpreads poolSpreads(const engine::CashFlows& flows, double netCoupon, const engine::Settlement& settlement,
                        double cleanPrice, const Curve& curve, Compounding compounding) {
    const PoolTimedFlows timed(flows, settlement);
    PoolSpreads s;
    s.pricing = engine::priceFlows(flows, netCoupon, settlement, {engine::QuoteKind::price, cleanPrice});
    s.zSpread = zSpread(curve, timed.timed(), cleanPrice + s.pricing.accrued, compounding);
    s.spreadToCurve = 100.0 * (s.pricing.bondEquivalentYield - curve.benchmarkYield(s.pricing.measures.averageLife));
    return s;
}

PoolAtSpread priceAtPoolZSpread(const engine::CashFlows& flows, double netCoupon, const engine::Settlement& settlement,
                                double zSpreadBp, const Curve& curve, Compounding compounding) {
    const PoolTimedFlows timed(flows, settlement);
    PoolAtSpread p;
    // Accrued as the standard formulas accrue it: the net coupon, 30/360, from the first of the month.
    p.accrued = engine::accruedPer100(netCoupon, engine::settlementTiming(settlement));
    p.price = priceAtZSpread(curve, timed.timed(), zSpreadBp, compounding) - p.accrued;
    return p;
}

}  // namespace zembranox::rates

#include "engine/pricing/total_return.hpp"

#include "engine/flows/pass_through.hpp"
#include "engine/numerics/arithmetic_check.hpp"
#include "engine/text/refusal.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
// Each flow of the months held, carried from the day it is paid to the
// horizon at the reinvestment rate compounded semi-annually, (1 + R/200)^2(T - t);
// one paid after the horizon by the delay is discounted back the same way.
double reinvestedFlows(const CashFlows& flows, int held, double firstYears, double horizonYears,
                       double reinvestment) {
    const double log1 = std::log1p(reinvestment / 200.0);
    double value = 0.0;
    for (int k = 1; k <= held; ++k) {
        const double t = firstYears + (k - 1) / 12.0;
        value += flows.month(k).cashFlow * std::exp(2.0 * (horizonYears - t) * log1);
    }
    return value;
}
}  // namespace

std::string_view horizonProblem(const Horizon& horizon, const PoolTerms& terms, const Settlement& settlement) {
    if (!isValidDate(horizon.date)) return "horizon must be a calendar date";
    if (daysBetweenFirsts(settlement.date, horizon.date) <= 0) {
        return "horizon must fall a 30/360 day or more after settlement (a 31st and the next day are one)";
    }
    if (monthsBetween(settlement.date, horizon.date) > terms.remainingMonths) {
        return "horizon must fall within the pool's remaining term";
    }
    if (!(std::isfinite(horizon.reinvestmentYield) && horizon.reinvestmentYield > -200.0)) {
        return "reinvestment rate must be above -200 %";
    }
    if (!(std::isfinite(horizon.horizonYield) && horizon.horizonYield > -200.0)) {
        return "horizon yield must be above -200 %";
    }
    return {};
}

TotalReturn totalReturn(const PoolTerms& terms, const PrepaymentModel& prepayment, const Settlement& settlement,
                        const PoolQuote& quote, const Horizon& horizon) {
    refuse(settlementProblem(settlement));
    refuse(poolQuoteProblem(quote));
    refuse(poolTermsProblem(terms));
    refuse(horizonProblem(horizon, terms, settlement));
    const Settlement sale{horizon.date, settlement.statedDelay};
    refuse(settlementProblem(sale));
    CashFlows flows;
    passThroughFlows(flows, terms, prepayment);
    TotalReturn r;
    r.atSettlement = priceFlows(flows, terms.netCoupon, settlement, quote);
    const ArithmeticCheck check;
    const SettlementTiming bought = settlementTiming(settlement);
    const SettlementTiming sold = settlementTiming(sale);
    const double years = daysBetweenFirsts(settlement.date, horizon.date) / 360.0;
    r.monthsHeld = monthsBetween(settlement.date, horizon.date);
    const double face = flows.startBalance;
    r.horizonFactor = flows.balanceBefore(r.monthsHeld + 1) / face;
    double saleValue = 0.0;
    if (r.horizonFactor == 0.0) {
        r.salePrice = NAN;
        r.message = "nothing is sold: the pool has paid off by the horizon";
    } else if (r.monthsHeld < flows.count()) {
        const FlowWindow rest{&flows, r.monthsHeld + 1, sold.firstFlowYears};
        const double accrued = accruedPer100(terms.netCoupon, sold);
        const double full = fullPriceAt(rest, horizon.horizonYield);
        r.salePrice = full - accrued;
        saleValue = full * r.horizonFactor;
    }
    const double kept = reinvestedFlows(flows, r.monthsHeld, bought.firstFlowYears, years, horizon.reinvestmentYield);
    r.horizonValue = saleValue + kept / face * 100.0;
    const double growth = r.horizonValue / (r.atSettlement.price + r.atSettlement.accrued);
    r.bondEquivalentReturn = 200.0 * std::expm1(std::log(growth) / (2.0 * years));
    r.totalReturn = 100.0 * (growth - 1.0);
    check.confirm("total return");
    return r;
}

}  // namespace zembranox::engine

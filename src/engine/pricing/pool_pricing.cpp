#include "engine/pricing/pool_pricing.hpp"

#include "engine/conventions/yields.hpp"
#include "engine/flows/pass_through.hpp"
#include "engine/text/refusal.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
double quotedYield(const FlowWindow& window, const PoolQuote& quote, double accrued) {
    switch (quote.kind) {
    case QuoteKind::price: return yieldAtFullPrice(window, quote.value + accrued);
    case QuoteKind::bondEquivalentYield: return quote.value;
    case QuoteKind::mortgageYield: return bondEquivalentOf(quote.value);
    }
    return quote.value;
}

EffectiveMeasures noEffectiveMeasures(std::string_view why) { return {NAN, NAN, why}; }

// From the prices at the yield -/+ the shift, the speed held; none where the
// lower yield is not above -200 % or a price there is too large to hold.
EffectiveMeasures shiftedMeasures(const FlowWindow& window, double yield, double fullPrice, double shiftBp) {
    const double shift = shiftBp / 100.0;
    if (!(yield - shift > -200.0)) {
        return noEffectiveMeasures("no effective measures: the yield less the shift is not above -200 %");
    }
    const EffectiveMeasures e =
        effectiveMeasures(fullPriceAt(window, yield - shift), fullPrice, fullPriceAt(window, yield + shift), shiftBp);
    if (!(std::isfinite(e.duration) && std::isfinite(e.convexity))) {
        return noEffectiveMeasures("no effective measures: the price at the yield less the shift overflows");
    }
    return e;
}
}  // namespace

std::string_view poolQuoteProblem(const PoolQuote& quote) {
    if (!std::isfinite(quote.value)) return "the quote must be a number";
    switch (quote.kind) {
    case QuoteKind::price: return quote.value > 0.0 ? std::string_view{} : "price must be above 0";
    case QuoteKind::bondEquivalentYield:
        return quote.value > -200.0 ? std::string_view{} : "bond-equivalent yield must be above -200 %";
    case QuoteKind::mortgageYield:
        return quote.value > -1200.0 ? std::string_view{} : "mortgage yield must be above -1200 %";
    }
    return "unknown kind of quote";
}

std::string_view shiftProblem(double shiftBp) {
    return std::isfinite(shiftBp) && shiftBp > 0.0 && shiftBp < 10000.0
               ? std::string_view{}
               : "shift must be above 0 and below 10000 basis points";
}

PoolPricing pricePool(const PoolTerms& terms, const PrepaymentModel& prepayment, const Settlement& settlement,
                      const PoolQuote& quote, double shiftBp) {
    refuse(settlementProblem(settlement));
    refuse(poolQuoteProblem(quote));
    CashFlows flows;
    passThroughFlows(flows, terms, prepayment);
    return priceFlows(flows, terms.netCoupon, settlement, quote, shiftBp);
}

PoolPricing priceWithDefaults(const DefaultTerms& terms, const PrepaymentModel& prepayment,
                              const Settlement& settlement, const PoolQuote& quote, double shiftBp) {
    refuse(settlementProblem(settlement));
    refuse(poolQuoteProblem(quote));
    refuse(shiftProblem(shiftBp));
    DefaultRun run;
    defaultFlows(run, terms, prepayment);
    // Every month of the WAM: the rounding left after the run-off is priced as the pass-through prices its own.
    return priceFlows(run.holder, terms.pool.netCoupon, settlement, quote, shiftBp);
}

PoolPricing priceFlows(const CashFlows& flows, double netCoupon, const Settlement& settlement, const PoolQuote& quote,
                       double shiftBp) {
    refuse(settlementProblem(settlement));
    refuse(poolQuoteProblem(quote));
    refuse(shiftProblem(shiftBp));
    const SettlementTiming timing = settlementTiming(settlement);
    const FlowWindow window{&flows, 1, timing.firstFlowYears};
    PoolPricing p;
    p.accrued = accruedPer100(netCoupon, timing);
    p.bondEquivalentYield = quotedYield(window, quote, p.accrued);
    p.mortgageYield = mortgageYieldOf(p.bondEquivalentYield);
    p.measures = yieldMeasures(window, p.bondEquivalentYield);
    p.price = quote.kind == QuoteKind::price ? quote.value : p.measures.fullPrice - p.accrued;
    p.cost = flows.startBalance * (p.price + p.accrued) / 100.0;
    p.accruedInterest = flows.startBalance * p.accrued / 100.0;
    p.effective = shiftedMeasures(window, p.bondEquivalentYield, p.measures.fullPrice, shiftBp);
    return p;
}

}  // namespace zembranox::engine

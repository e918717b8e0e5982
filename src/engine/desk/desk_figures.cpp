#include "engine/desk/desk_figures.hpp"

#include "engine/conventions/level_payment.hpp"
#include "engine/conventions/yields.hpp"
#include "engine/desk/desk_flows.hpp"
#include "engine/desk/desk_measures.hpp"
#include "engine/text/refusal.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
// The yield at the price paid; the annual convention's schedule holds the rate of return's flows already.
YieldAtPrice yieldPaid(const DeskTerms& terms, const DeskFlows& desk) {
    const int count = desk.flows.count() + 1;
    if (desk.unit == SpeedUnit::annual) return yieldAtPrice(desk.annual.irrFlows.data(), count);
    const std::vector<double> bought = irrFlows(desk.flows, terms.loan.pricePaid);
    return yieldAtPrice(bought.data(), count);
}

// The figures of the desk's flows, discounted by `discounts` at `yieldPercent`.
DeskFigures figuresOfFlows(const DeskTerms& terms, const DeskFlows& desk, const std::vector<double>& discounts,
                           double yieldPercent) {
    const CashFlows& flows = desk.flows;
    DeskFigures figures;
    figures.yieldAtPrice = yieldPaid(terms, desk);
    // Of the exact yield at the price paid: a yield already rounded to two
    // decimals would carry its rounding into the bond-equivalent figure.
    if (figures.yieldAtPrice.found) {
        figures.bondEquivalentYield = bondEquivalentOf(figures.yieldAtPrice.monthlyRate * 1200.0);
    }
    figures.price = discountedPrice(flows, discounts);
    figures.pricePercent = figures.price / terms.loan.principalBalance * 100.0;
    figures.averageLife = averageLife(flows);
    figures.macaulayDuration = macaulayDuration(flows, discounts);
    figures.modifiedDuration = modifiedDuration(figures.macaulayDuration, yieldPercent);
    return figures;
}
}  // namespace

DeskPowers deskPowers(const DeskTerms& terms) {
    refuse(deskTermsProblem(terms));
    const int months = static_cast<int>(terms.loan.remainingMonths);
    return {monthlyYieldDiscounts(terms.loan.requiredYield, months), repaidShares(deskCoupons(terms).gross, months)};
}

DeskFigures deskFigures(const DeskTerms& terms, const Speed& speed, double yieldPercent) {
    refuse(deskTermsProblem(terms));
    if (!(std::isfinite(yieldPercent) && yieldPercent > -1200.0)) refuse("yield must be above -1200 % a year");
    DeskFlows desk;
    buildDeskFlows(desk, terms, speed);
    return figuresOfFlows(terms, desk, monthlyYieldDiscounts(yieldPercent, desk.flows.count()), yieldPercent);
}

DeskFigures deskFigures(const DeskTerms& terms, const Speed& speed) {
    return deskFigures(terms, speed, terms.loan.requiredYield);
}

DeskFigures deskFigures(const DeskTerms& terms, const Speed& speed, const DeskPowers& powers) {
    DeskFlows desk;
    buildDeskFlows(desk, terms, speed);
    return figuresOfFlows(terms, desk, powers.discounts, terms.loan.requiredYield);
}

}  // namespace zembranox::engine

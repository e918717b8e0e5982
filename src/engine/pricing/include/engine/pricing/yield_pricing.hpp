#pragma once
// Flows priced from settlement: months `first` to the last of a pool's (or
// a tranche's) cash flows, the first paid `firstYears` after settlement
// (30/360, the delay included) and each later one a twelfth of a year after
// the one before. Prices are per 100 of the balance before month `first` and
// include accrued interest. At a yield they are the market's cash-flow
// yield on the semi-annual basis desks quote: discounted by (1 + Y/200)^(2t)
// at the bond-equivalent yield Y, percent. The months after the last that
// pays are no flows and are not discounted, so that a deeply negative yield
// finds no discount to overflow beyond the pool's end. All double.

#include "engine/flows/cash_flows.hpp"
#include "engine/pricing/discount_function.hpp"

#include <string_view>

namespace zembranox::engine {

struct FlowWindow {
    const CashFlows* flows = nullptr;
    int first = 1;
    double firstYears = 0.0;

    int last() const { return flows->count(); }
    // Years from settlement to month k's flow.
    double years(int k) const { return firstYears + (k - first) / 12.0; }
};

// Under any discount function.
double fullPrice(const FlowWindow& window, const DiscountFunction& discount);
// At a flat bond-equivalent yield.
double fullPriceAt(const FlowWindow& window, double bondEquivalent);
// The yield at which fullPriceAt gives `fullPrice` (above 0), to within a
// few units in the last place. std::invalid_argument for a price no yield
// above -200 % gives (priceAboveEveryYield, or no flow after settlement);
// engine::ArithmeticFailure when the search finds none.
double yieldAtFullPrice(const FlowWindow& window, double fullPrice);
inline constexpr std::string_view priceAboveEveryYield =
    "no yield above -200 % gives this price: it is above what the flows are worth at any yield";

struct YieldMeasures {
    double fullPrice = 0.0;
    double averageLife = 0.0;       // years: principal-weighted time of the flows
    double macaulayDuration = 0.0;  // years: value-weighted time
    double modifiedDuration = 0.0;  // Macaulay / (1 + Y/200)
    // Cash-flow convexity in the unit the market prints: years squared over
    // 100, so that 0.5 x convexity x dY^2, dY in percent, is the percent
    // change of price the curvature adds.
    double convexity = 0.0;
};

YieldMeasures yieldMeasures(const FlowWindow& window, double bondEquivalent);

struct EffectiveMeasures {
    double duration = 0.0;   // years
    double convexity = 0.0;  // the printed unit, as above
    std::string_view problem;  // why there are none (both NaN); empty when there are
};

// From full prices at the yield less and plus `shiftBp` basis points.
EffectiveMeasures effectiveMeasures(double priceDown, double price, double priceUp, double shiftBp);

}  // namespace zembranox::engine

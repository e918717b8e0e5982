#pragma once
// The Z-spread of flows against a curve: the one spread that, added to the
// curve's zero rate at every flow's time, in one compounding, discounts the
// flows to their full price; and the full price at a spread. Times are years
// on the curve's axis; amounts and price are in any one unit (per 100 of
// face, dollars), the price with its accrued interest; spreads in basis
// points. Semi-annual compounding, as desks quote spreads, unless told.

#include "rates/compounding.hpp"
#include "rates/curve.hpp"

#include <span>
#include <string_view>

namespace zembranox::rates {

struct TimedFlows {
    std::span<const double> years;  // at or after settlement
    std::span<const double> amounts;
};

// Empty when the flows can be priced.
std::string_view timedFlowsProblem(const TimedFlows& flows);

// std::invalid_argument for flows or a compounding their problem functions
// refuse, or a spread that is no number.
double priceAtZSpread(const Curve& curve, const TimedFlows& flows, double spreadBp,
                      Compounding compounding = semiAnnual);
// The same, and for a price not above 0; engine::ArithmeticFailure when no spread gives the price.
double zSpread(const Curve& curve, const TimedFlows& flows, double fullPrice, Compounding compounding = semiAnnual);

}  // namespace zembranox::rates

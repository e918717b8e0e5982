#pragma once
// The price/yield table every tool draws when the caller names no speeds or
// no prices: 0 to 30 CPR (or annual) in steps of 5, or 0 to 500 PSA in steps
// of 100; and nine prices a point apart around the price paid, as a percent
// of the balance to three decimals, those above 0.

#include "engine/annual/loan_terms.hpp"
#include "engine/conventions/speed.hpp"

#include <vector>

namespace zembranox::records {

std::vector<double> defaultTableSpeeds(engine::SpeedUnit model);
std::vector<double> defaultTablePrices(const engine::LoanTerms& terms);

}  // namespace zembranox::records

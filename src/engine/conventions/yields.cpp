#include "engine/conventions/yields.hpp"

#include <cmath>

namespace zembranox::engine {

double bondEquivalentOf(double mortgageYield) { return 200.0 * std::expm1(6.0 * std::log1p(mortgageYield / 1200.0)); }

double mortgageYieldOf(double bondEquivalent) { return 1200.0 * std::expm1(std::log1p(bondEquivalent / 200.0) / 6.0); }

}  // namespace zembranox::engine

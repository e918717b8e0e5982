#pragma once
// A mortgage yield (compounded monthly) and its bond-equivalent yield
// (compounded semi-annually, as desks quote), percent, of one another:
// (1 + Y/200)^2 = (1 + y/1200)^12, worked through log1p and expm1 so that
// small yields keep every digit.

namespace zembranox::engine {

double bondEquivalentOf(double mortgageYield);
double mortgageYieldOf(double bondEquivalent);

}  // namespace zembranox::engine

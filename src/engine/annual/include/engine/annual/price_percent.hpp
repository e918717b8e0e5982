#pragma once
// The price paid as a percentage of the principal balance, to the hundredth:
// the screen and the printed report show the same figure.

#include "engine/annual/loan_terms.hpp"

namespace zembranox::engine {

// In double: the quotient times 10000, plus 0.5, rounded down, over 100. The
// entry checks guarantee a balance of at least 100.
double priceAsPercentOfBalance(const LoanTerms& terms);

}  // namespace zembranox::engine

#pragma once
// The two yields that bound what prepayment can do: no prepayment at all, and
// the loan repaid in two payments. Each is an annual percentage with two
// decimals, or empty when its bisection runs out of its limits.

#include "engine/annual/loan_terms.hpp"

#include <optional>

namespace zembranox::engine {

std::optional<double> yieldNoPrepay(const LoanTerms& terms, double levelPayment);
std::optional<double> yieldTwoPayments(const LoanTerms& terms);
// The required yield lies strictly between the two baseline yields.
bool yieldAttainable(const LoanTerms& terms, double yieldNoPrepay, double yieldTwoPayments);

}  // namespace zembranox::engine

#pragma once
// Prints the loan terms in a failed assertion, with every digit that matters.

#include "engine/annual/loan_terms.hpp"

#include <iomanip>
#include <ostream>

namespace zembranox::engine {

inline std::ostream& operator<<(std::ostream& out, const LoanTerms& t) {
    return out << std::setprecision(17) << "{" << t.principalBalance << ", " << t.statedRate << ", "
               << t.remainingMonths << ", " << t.requiredYield << ", " << t.pricePaid << "}";
}

}  // namespace zembranox::engine

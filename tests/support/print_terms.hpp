#pragma once
// Prints the loan terms in a failed assertion, with every digit that matters.

#include "entry/loan_terms.hpp"

#include <iomanip>
#include <ostream>

namespace zembranox::entry {

inline std::ostream& operator<<(std::ostream& out, const LoanTerms& t) {
    return out << std::setprecision(17) << "{" << t.principalBalance << ", " << t.statedRate << ", "
               << t.remainingMonths << ", " << t.requiredYield << ", " << t.pricePaid << "}";
}

}  // namespace zembranox::entry

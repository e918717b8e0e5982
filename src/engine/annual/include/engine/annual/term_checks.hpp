#pragma once
// The checks made on the terms before any calculation, in a fixed order; the
// first that fails decides. Comparisons are exact: the dollar amounts as
// doubles, the rate, the life and the yield as singles.

#include "engine/annual/loan_terms.hpp"

#include <string_view>

namespace zembranox::engine {

struct TermVerdict {
    int failedCheck = 0;  // 1 to 8, in the order the checks run; 0 when all pass
    Term field = Term::principalBalance;  // the term to change
    // What is wrong, in a sentence for a reader without the screen; empty when all pass.
    std::string_view reason;

    constexpr bool passed() const { return failedCheck == 0; }
};

TermVerdict checkTerms(const LoanTerms& terms);

}  // namespace zembranox::engine

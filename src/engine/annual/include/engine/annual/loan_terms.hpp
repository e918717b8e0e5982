#pragma once
// The five loan terms of one pool. The two dollar amounts are doubles; the
// rate, the life and the yield are singles, and every reader works from the
// single-rounded value (a stated rate typed as 12.345 is 12.345000267028809).

namespace zembranox::engine {

struct LoanTerms {
    double principalBalance = 0.0;  // whole dollars
    float statedRate = 0.0f;        // percent per year
    float remainingMonths = 0.0f;   // whole months
    float requiredYield = 0.0f;     // percent per year
    double pricePaid = 0.0;         // dollars and cents
    friend bool operator==(const LoanTerms&, const LoanTerms&) = default;
};

// The five terms, in the order the entry screen cycles through them.
enum class Term { principalBalance, statedRate, remainingMonths, requiredYield, pricePaid };

inline constexpr Term allTerms[] = {Term::principalBalance, Term::statedRate, Term::remainingMonths,
                                    Term::requiredYield, Term::pricePaid};

// Stores a value read as a double: the dollar amounts as they are, the rate,
// the life and the yield rounded to single.
void setTerm(LoanTerms& terms, Term term, double value);

}  // namespace zembranox::engine

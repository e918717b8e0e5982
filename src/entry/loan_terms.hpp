#pragma once
// The five loan terms the user keys in. The two dollar amounts are doubles; the
// rate, the life and the yield are singles, and every reader works from the
// single-rounded value (a stated rate typed as 12.345 is 12.345000267028809).

namespace zembranox::entry {

struct LoanTerms {
    double principalBalance = 0.0;  // whole dollars
    float statedRate = 0.0f;        // percent per year
    float remainingMonths = 0.0f;   // whole months
    float requiredYield = 0.0f;     // percent per year
    double pricePaid = 0.0;         // dollars and cents
    friend bool operator==(const LoanTerms&, const LoanTerms&) = default;
};

// The fields of the entry screen, in the order Enter cycles through them.
enum class EntryField { principalBalance, statedRate, remainingMonths, requiredYield, pricePaid };

}  // namespace zembranox::entry

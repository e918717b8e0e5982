#include "engine/annual/term_checks.hpp"

namespace zembranox::engine {

namespace {
constexpr TermVerdict verdicts[] = {
    {},
    {1, Term::principalBalance, "principal balance must be at least 100"},
    {2, Term::statedRate, "stated rate must be above 0 and at most 50"},
    {3, Term::remainingMonths, "remaining life must be 60 to 360 months"},
    {4, Term::requiredYield, "required yield must be above 0 and at most 50"},
    {5, Term::pricePaid, "Yield > Coupon: Discount purchase required!"},
    {6, Term::pricePaid, "Yield < Coupon: Premium purchase required!"},
    {7, Term::requiredYield, "Yield = Coupon: Assumes no prepayment!"},
    {8, Term::pricePaid, "price paid must not be 0"},
};

int firstFailedCheck(const LoanTerms& t) {
    if (t.principalBalance < 100.0) return 1;
    if (t.statedRate == 0.0f || t.statedRate > 50.0f) return 2;
    if (t.remainingMonths < 60.0f || t.remainingMonths > 360.0f) return 3;
    if (t.requiredYield == 0.0f || t.requiredYield > 50.0f) return 4;
    if (t.requiredYield > t.statedRate && t.pricePaid >= t.principalBalance) return 5;
    if (t.requiredYield < t.statedRate && t.pricePaid <= t.principalBalance) return 6;
    if (t.requiredYield == t.statedRate) return 7;
    if (t.pricePaid == 0.0) return 8;
    return 0;
}
}  // namespace

TermVerdict checkTerms(const LoanTerms& terms) { return verdicts[firstFailedCheck(terms)]; }

}  // namespace zembranox::engine

#include "engine/desk/desk_terms.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
bool above(double x, double floor) { return std::isfinite(x) && x > floor; }
bool within(double x, double low, double high) { return x >= low && x <= high; }
}  // namespace

std::string_view deskTermsProblemExceptPrice(const DeskTerms& terms) {
    const LoanTerms& t = terms.loan;
    if (!above(t.principalBalance, 0.0)) return "principal balance must be above 0";
    if (!above(t.statedRate, 0.0) || t.statedRate > 100.0f) return "stated rate must be above 0 and at most 100";
    if (!within(t.remainingMonths, 1.0f, 360.0f) || std::floor(t.remainingMonths) != t.remainingMonths) {
        return "remaining life must be a whole number of months from 1 to 360";
    }
    // A monthly yield of -1 or less discounts nothing.
    if (!above(t.requiredYield, -1200.0)) return "required yield must be above -1200 % a year";
    if (terms.netRate && !(*terms.netRate >= 0.0f && *terms.netRate <= t.statedRate)) {
        return "net rate must be 0 to the stated rate";
    }
    if (terms.age < 0) return "age must be 0 or more months";
    return {};
}

std::string_view deskTermsProblem(const DeskTerms& terms) {
    const std::string_view problem = deskTermsProblemExceptPrice(terms);
    if (!problem.empty()) return problem;
    if (!above(terms.loan.pricePaid, 0.0)) return "price paid must be above 0";
    return {};
}

}  // namespace zembranox::engine

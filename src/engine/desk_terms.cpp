#include "engine/desk_terms.hpp"

#include "desk_checks.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace zembranox::engine {

namespace {
bool above(double x, double floor) { return std::isfinite(x) && x > floor; }
bool within(double x, double low, double high) { return x >= low && x <= high; }
}  // namespace

std::string_view termsProblemExceptPrice(const DeskTerms& terms) {
    const LoanTerms& t = terms.loan;
    if (!above(t.principalBalance, 0.0)) return "principal balance must be above 0";
    if (!above(t.statedRate, 0.0)) return "stated rate must be above 0";
    if (!within(t.remainingMonths, 1.0f, 360.0f) || std::floor(t.remainingMonths) != t.remainingMonths) {
        return "remaining life must be a whole number of months from 1 to 360";
    }
    // A monthly yield of -1 or less discounts nothing.
    if (!above(t.requiredYield, -1200.0)) return "required yield must be above -1200 % a year";
    if (terms.netRate && !(std::isfinite(*terms.netRate) && *terms.netRate >= 0.0f)) {
        return "net rate must be 0 or above";
    }
    if (terms.age < 0) return "age must be 0 or more months";
    return {};
}

std::string_view deskTermsProblem(const DeskTerms& terms) {
    const std::string_view problem = termsProblemExceptPrice(terms);
    if (!problem.empty()) return problem;
    if (!above(terms.loan.pricePaid, 0.0)) return "price paid must be above 0";
    return {};
}

std::string_view speedProblem(const Speed& speed) {
    switch (speed.convention) {
    case SpeedConvention::annual:
        return within(speed.value, 0.0, 100.0) ? std::string_view{} : "annual prepayment must be 0 to 100 %";
    case SpeedConvention::cpr: return within(speed.value, 0.0, 100.0) ? std::string_view{} : "CPR must be 0 to 100 %";
    case SpeedConvention::psa:
        return std::isfinite(speed.value) && speed.value >= 0.0 ? std::string_view{} : "PSA must be 0 or above";
    }
    return "unknown prepayment convention";
}

void requireDeskTerms(const DeskTerms& terms) { refuse(deskTermsProblem(terms)); }

void requireSpeed(const Speed& speed) { refuse(speedProblem(speed)); }

void refuse(std::string_view problem) {
    if (!problem.empty()) throw std::invalid_argument(std::string(problem));
}

}  // namespace zembranox::engine

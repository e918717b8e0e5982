#include "engine/annual/loan_terms.hpp"

namespace zembranox::engine {

void setTerm(LoanTerms& terms, Term term, double value) {
    switch (term) {
    case Term::principalBalance: terms.principalBalance = value; break;
    case Term::statedRate: terms.statedRate = static_cast<float>(value); break;
    case Term::remainingMonths: terms.remainingMonths = static_cast<float>(value); break;
    case Term::requiredYield: terms.requiredYield = static_cast<float>(value); break;
    case Term::pricePaid: terms.pricePaid = value; break;
    }
}

}  // namespace zembranox::engine

#include "python/runoff_balances.hpp"

#include "engine/cash_flow_schedule.hpp"
#include "engine/term_checks.hpp"

#include <stdexcept>
#include <string>

namespace zembranox::python {

engine::YearTable yearEndsAtSpeed(const engine::LoanTerms& terms, float annualRate, engine::Schedule& schedule) {
    if (const engine::TermVerdict verdict = engine::checkTerms(terms); !verdict.passed()) {
        throw std::invalid_argument(std::string(verdict.reason));
    }
    if (!(annualRate >= 0.0f && annualRate <= 100.0f)) {
        throw std::invalid_argument("an annual prepayment rate must lie in 0 to 100 percent");
    }
    schedule.clear();
    engine::buildSchedule(schedule, terms, engine::monthlyRate(terms.statedRate), annualRate);
    return engine::yearTable(terms, schedule);
}

}  // namespace zembranox::python

#include "engine/desk_schedule.hpp"

#include "arithmetic_check.hpp"
#include "desk_checks.hpp"
#include "engine/cash_flow_schedule.hpp"

#include <stdexcept>

namespace zembranox::engine {

namespace {
// The program's schedule at `rate`, then its principal month by month.
void buildAnnual(DeskSchedule& schedule, const DeskTerms& terms, float rate) {
    const double i = monthlyRate(terms.loan.statedRate);
    schedule.annual.clear();
    const int count = buildSchedule(schedule.annual, terms.loan, i, rate);
    const ArithmeticCheck check;
    MonthlySchedule& flows = schedule.flows;
    flows = MonthlySchedule{};
    flows.months = count - 1;
    flows.flow[0] = schedule.annual.irrFlows[0];
    flows.balance[0] = terms.loan.principalBalance;
    for (int k = 1; k <= flows.months; ++k) {
        const double flow = schedule.annual.irrFlows[k];
        const double principal = flow - i * flows.balance[k - 1];
        flows.flow[k] = flow;
        flows.principal[k] = principal;
        flows.balance[k] = flows.balance[k - 1] - principal;
    }
    check.confirm("annual flows");
}
}  // namespace

void buildDeskSchedule(DeskSchedule& schedule, const DeskTerms& terms, const Speed& speed) {
    refuse(termsProblemExceptPrice(terms));
    requireSpeed(speed);
    schedule.convention = speed.convention;
    if (speed.convention == SpeedConvention::annual) {
        buildAnnual(schedule, terms, static_cast<float>(speed.value));
    } else {
        buildMonthlySchedule(schedule.flows, terms, speed);
    }
}

double yearEndBalancePercent(const DeskSchedule& schedule, const DeskTerms& terms, int year) {
    if (year < 1 || 12 * year > schedule.flows.months) throw std::out_of_range("no such whole year");
    const int month = 12 * year;
    const double balance = schedule.convention == SpeedConvention::annual ? schedule.annual.monthEndBalance[month]
                                                                          : schedule.flows.balance[month];
    return balance / terms.loan.principalBalance * 100.0;
}

}  // namespace zembranox::engine

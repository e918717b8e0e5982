#include "engine/desk/desk_flows.hpp"

#include "engine/annual/cash_flow_schedule.hpp"
#include "engine/flows/pass_through.hpp"
#include "engine/numerics/arithmetic_check.hpp"
#include "engine/text/refusal.hpp"

#include <stdexcept>

namespace zembranox::engine {

namespace {
// The program's schedule at `rate`, then its principal month by month.
void buildAnnual(DeskFlows& desk, const DeskTerms& terms, float rate) {
    const double i = monthlyRate(terms.loan.statedRate);
    desk.annual.clear();
    const int count = buildSchedule(desk.annual, terms.loan, i, rate);
    const ArithmeticCheck check;
    CashFlows& flows = desk.flows;
    flows.startBalance = terms.loan.principalBalance;
    flows.months.assign(static_cast<std::size_t>(count - 1), {});
    double before = flows.startBalance;
    for (int k = 1; k < count; ++k) {
        CashFlowMonth& m = flows.months[static_cast<std::size_t>(k - 1)];
        m.cashFlow = desk.annual.irrFlows[k];
        m.principal = m.cashFlow - i * before;
        m.interest = m.cashFlow - m.principal;
        m.balance = before - m.principal;
        before = m.balance;
    }
    check.confirm("annual flows");
}
}  // namespace

PoolTerms deskPool(const DeskTerms& terms) {
    const LoanTerms& loan = terms.loan;
    return {loan.principalBalance, loan.statedRate, terms.netRate.value_or(loan.statedRate),
            static_cast<int>(loan.remainingMonths), terms.age};
}

MonthlyCoupons deskCoupons(const DeskTerms& terms) {
    const double gross = monthlyRate(terms.loan.statedRate);
    const double net = monthlyRate(terms.netRate.value_or(terms.loan.statedRate));
    return {gross, net, gross - net};
}

void buildDeskFlows(DeskFlows& desk, const DeskTerms& terms, const Speed& speed) {
    refuse(deskTermsProblemExceptPrice(terms));
    refuse(speedProblem(speed));
    desk.unit = speed.unit;
    if (speed.unit == SpeedUnit::annual) {
        buildAnnual(desk, terms, static_cast<float>(speed.value));
    } else {
        passThroughFlows(desk.flows, deskPool(terms), deskCoupons(terms), *speedModel(speed));
    }
}

std::vector<double> irrFlows(const CashFlows& flows, double price) {
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(flows.count()) + 1);
    out.push_back(-price);
    for (const CashFlowMonth& m : flows.months) out.push_back(m.cashFlow);
    return out;
}

double yearEndBalancePercent(const DeskFlows& desk, const DeskTerms& terms, int year) {
    if (year < 1 || 12 * year > desk.flows.count()) throw std::out_of_range("no such whole year");
    const int month = 12 * year;
    const double balance =
        desk.unit == SpeedUnit::annual ? desk.annual.monthEndBalance[month] : desk.flows.month(month).balance;
    return balance / terms.loan.principalBalance * 100.0;
}

}  // namespace zembranox::engine

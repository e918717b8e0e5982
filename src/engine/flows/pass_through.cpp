#include "engine/flows/pass_through.hpp"

#include "engine/conventions/level_payment.hpp"
#include "engine/numerics/arithmetic_check.hpp"
#include "engine/text/refusal.hpp"
#include "month_states.hpp"

namespace zembranox::engine {

void passThroughFlows(CashFlows& flows, const PoolTerms& terms, const PrepaymentModel& model, const RatePath& path) {
    passThroughFlows(flows, terms, monthlyCoupons(terms), model, path);
}

void passThroughFlows(CashFlows& flows, const PoolTerms& terms, const MonthlyCoupons& coupons,
                      const PrepaymentModel& model, const RatePath& path) {
    refuse(poolTermsProblem(terms));
    const ArithmeticCheck check;
    const int n = terms.remainingMonths;
    flows.startBalance = terms.balance;
    flows.months.clear();
    flows.months.reserve(static_cast<std::size_t>(n));
    const LevelPayment loan(coupons.gross);
    double before = terms.balance;
    for (int k = 1; k <= n; ++k) {
        CashFlowMonth m;
        const double smm = model.smm(monthState(terms, path, k, before));
        m.scheduled = k == n ? before : before * loan.repaidShare(n - k + 1);
        m.prepaid = (before - m.scheduled) * smm;
        m.interest = before * coupons.net;
        m.servicing = before * coupons.servicing;
        m.principal = m.scheduled + m.prepaid;
        m.cashFlow = m.principal + m.interest;
        m.balance = before - m.scheduled - m.prepaid;
        before = m.balance;
        flows.months.push_back(m);
    }
    check.confirm("pass-through flows");
}

}  // namespace zembranox::engine

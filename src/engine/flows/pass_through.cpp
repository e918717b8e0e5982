#include "engine/flows/pass_through.hpp"

#include "engine/flows/refinance_model.hpp"

#include "engine/conventions/level_payment.hpp"
#include "engine/numerics/arithmetic_check.hpp"
#include "engine/text/refusal.hpp"
#include "month_states.hpp"

#include <algorithm>
#include <array>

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

namespace {
// With the model's type known, its answers inline side by side.
template <class Model>
void cashFlowsInLockstep(std::span<double> cashFlows, const PoolTerms& terms, const Model& model,
                         std::span<const RatePath> paths) {
    const int n = terms.remainingMonths;
    const MonthlyCoupons coupons = monthlyCoupons(terms);
    const LevelPayment loan(coupons.gross);
    constexpr std::size_t block = 16;
    std::array<double, block> before{};
    for (std::size_t first = 0; first < paths.size(); first += block) {
        const std::size_t count = std::min(block, paths.size() - first);
        before.fill(terms.balance);
        for (int k = 1; k <= n; ++k) {
            const double share = k == n ? 1.0 : loan.repaidShare(n - k + 1);
            for (std::size_t p = 0; p < count; ++p) {
                const double smm = model.smm(monthState(terms, paths[first + p], k, before[p]));
                const double scheduled = before[p] * share;
                const double prepaid = (before[p] - scheduled) * smm;
                cashFlows[(first + p) * static_cast<std::size_t>(n) + static_cast<std::size_t>(k - 1)] =
                    scheduled + prepaid + before[p] * coupons.net;
                before[p] = before[p] - scheduled - prepaid;
            }
        }
    }
}
}  // namespace

void passThroughCashFlows(std::span<double> cashFlows, const PoolTerms& terms, const PrepaymentModel& model,
                          std::span<const RatePath> paths) {
    refuse(poolTermsProblem(terms));
    const ArithmeticCheck check;
    if (const auto* refinance = dynamic_cast<const RefinanceModel*>(&model)) {
        cashFlowsInLockstep(cashFlows, terms, *refinance, paths);
    } else {
        cashFlowsInLockstep(cashFlows, terms, model, paths);
    }
    check.confirm("pass-through flows");
}

}  // namespace zembranox::engine

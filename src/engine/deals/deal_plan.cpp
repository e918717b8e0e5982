#include "deal_plan.hpp"

#include "tranche_roles.hpp"

#include "engine/text/refusal.hpp"

#include <utility>

namespace zembranox::engine {

namespace {
void addHolders(DealWaterfall::Plan& plan, std::size_t t) {
    const Tranche& tranche = plan.deal.tranches[t];
    const double collateral = plan.deal.collateral.balance;
    switch (tranche.kind) {
    case TrancheKind::interestOnly: plan.held.push_back({HeldSource::interestOnly, t, 0, 0, 0.0}); return;
    case TrancheKind::principalOnly:
        plan.held.push_back({HeldSource::principalOnly, t, 0, 0, *tranche.balance / collateral});
        plan.principalOnlyShares.push_back(plan.held.back().share);
        return;
    case TrancheKind::residual: plan.held.push_back({HeldSource::residual, t, 0, 0, 0.0}); return;
    default: break;
    }
    const std::size_t c = plan.classes.size();
    plan.classes.push_back({t, *tranche.balance, tranche.coupon / 1200.0, tranche.kind == TrancheKind::accrual});
    if (tranche.kind != TrancheKind::pac && tranche.kind != TrancheKind::tac) plan.rest.push_back(c);
    if (tranche.floaters.empty()) {
        plan.held.push_back({HeldSource::wholeClass, t, c, 0, 1.0});
        return;
    }
    for (std::size_t p = 0; p < tranche.floaters.size(); ++p) {
        plan.held.push_back({HeldSource::floaterPiece, t, c, p, tranche.floaters[p].balance / *tranche.balance});
    }
}
}  // namespace

std::unique_ptr<const DealWaterfall::Plan> makePlan(Deal deal) {
    refuse(dealProblem(deal));
    auto plan = std::make_unique<DealWaterfall::Plan>();
    plan->deal = std::move(deal);
    for (Tranche& t : plan->deal.tranches) {
        if (t.kind == TrancheKind::interestOnly && !t.balance) t.balance = plan->deal.collateral.balance;
    }
    plan->residualBalance = residualBalance(plan->deal);
    plan->rounding = 1e-12 * plan->deal.collateral.balance;
    for (std::size_t t = 0; t < plan->deal.tranches.size(); ++t) addHolders(*plan, t);
    plan->bands = scheduleBands(*plan);
    return plan;
}

}  // namespace zembranox::engine

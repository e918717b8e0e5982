#include "engine/deals/deal_waterfall.hpp"

#include "deal_plan.hpp"

#include "engine/flows/pass_through.hpp"
#include "engine/numerics/arithmetic_check.hpp"

#include <algorithm>
#include <utility>

namespace zembranox::engine {

namespace {
using Plan = DealWaterfall::Plan;

struct ClassMonth {
    double start = 0.0;
    double principal = 0.0;
    double accrued = 0.0;
    double interest = 0.0;
};

// One month's payments to the classes, on their balances as they stand.
class MonthOfClasses {
public:
    MonthOfClasses(const Plan& plan, int k, std::vector<double>& balances, std::vector<ClassMonth>& months)
        : plan_(plan), k_(static_cast<std::size_t>(k)), balances_(balances), months_(months) {}

    // Pays `cash` to the classes listed before `limit` in the order of
    // payment, the bands beyond their schedules only when `beyondSchedules`;
    // returns what none of them can take.
    double distribute(double cash, std::size_t limit, bool beyondSchedules) {
        for (const ScheduleBand& band : plan_.bands) pay(band.members, cash, dueOnSchedule(band), limit);
        pay(plan_.rest, cash, cash, limit);
        if (!beyondSchedules) return cash;
        for (auto band = plan_.bands.rbegin(); band != plan_.bands.rend(); ++band) {
            pay(band->members, cash, cash, limit);
        }
        return cash;
    }

private:
    double dueOnSchedule(const ScheduleBand& band) const {
        double holds = 0.0;
        for (const std::size_t c : band.members) holds += balances_[c];
        return std::max(0.0, holds - band.scheduled[k_]);
    }

    // At most `most` of `cash`, to each class in turn until it is retired.
    // What would be left is all of it when it is rounding: a scheduled
    // balance worked out by subtraction differs from the balance paid down
    // to it in the last bits.
    void pay(const std::vector<std::size_t>& classes, double& cash, double most, std::size_t limit) {
        double amount = std::min(cash, most);
        if (cash - amount <= plan_.rounding) amount = cash;
        for (const std::size_t c : classes) {
            if (c >= limit || amount <= 0.0) break;  // the classes stand in the order of the list
            const double paid = std::min(amount, balances_[c]);
            balances_[c] -= paid;
            months_[c].principal += paid;
            amount -= paid;
            cash -= paid;
        }
    }

    const Plan& plan_;
    std::size_t k_;
    std::vector<double>& balances_;
    std::vector<ClassMonth>& months_;
};

// The classes' month: the principal by the waterfall, then each accruing
// class's coupon through it to the classes listed before it, which come
// before the accrual class itself: the bands to their schedules and the
// classes before it in turn, but no band beyond its schedule. Returns the
// principal no class takes.
double divideAmongClasses(const Plan& plan, int k, double principal, std::vector<double>& balances,
                          std::vector<ClassMonth>& months) {
    for (std::size_t c = 0; c < balances.size(); ++c) months[c] = {balances[c], 0.0, 0.0, 0.0};
    MonthOfClasses month(plan, k, balances, months);
    const double left = month.distribute(principal, balances.size(), true);
    bool outstandingBefore = false;
    for (std::size_t c = 0; c < balances.size(); ++c) {
        ClassMonth& m = months[c];
        const double coupon = m.start * plan.classes[c].coupon;
        if (plan.classes[c].accrual && outstandingBefore) {
            m.interest = month.distribute(coupon, c, false);
            m.accrued = coupon - m.interest;
            balances[c] += m.accrued;
        } else {
            m.interest = coupon;
        }
        outstandingBefore = outstandingBefore || m.start > 0.0;
    }
    return left;
}

double indexAt(const Tranche& t, int k) {
    return t.index[std::min(static_cast<std::size_t>(k - 1), t.index.size() - 1)];
}

void startHolders(DealFlows& out, const Plan& plan) {
    const int months = out.collateral.count();
    out.tranches.resize(plan.held.size());
    for (std::size_t h = 0; h < plan.held.size(); ++h) {
        const Held& held = plan.held[h];
        const Tranche& t = plan.deal.tranches[held.tranche];
        TrancheFlows& f = out.tranches[h];
        f.notional = held.source == HeldSource::interestOnly;
        f.coupon = t.coupon;
        f.name = t.name;
        f.flows.startBalance = held.source == HeldSource::residual ? plan.residualBalance : t.balance.value_or(0.0);
        if (held.source == HeldSource::floaterPiece) {
            f.name = t.floaters[held.piece].name;
            f.coupon = floaterCoupon(t.floaters[held.piece], t.index.front());
            f.flows.startBalance = t.floaters[held.piece].balance;
        }
        // Every month is written whole by the run.
        f.flows.months.resize(static_cast<std::size_t>(months));
    }
}

// One holder's month, all but the residual's interest.
CashFlowMonth holderMonth(const Plan& plan, const Held& held, const CashFlows& flows, int k,
                          const CashFlows& collateral, const std::vector<double>& balances,
                          const std::vector<ClassMonth>& classes, double residualPrincipal, double residual) {
    CashFlowMonth m;
    switch (held.source) {
    case HeldSource::wholeClass:
        m.principal = classes[held.klass].principal;
        m.accrued = classes[held.klass].accrued;
        m.interest = classes[held.klass].interest;
        m.balance = balances[held.klass];
        break;
    case HeldSource::floaterPiece: {
        // Once the class is retired so is each piece, to the cent it holds.
        const Tranche& t = plan.deal.tranches[held.tranche];
        const double before = flows.balanceBefore(k);
        m.principal = balances[held.klass] == 0.0 ? before : classes[held.klass].principal * held.share;
        m.interest = before * floaterCoupon(t.floaters[held.piece], indexAt(t, k)) / 1200.0;
        m.balance = before - m.principal;
        break;
    }
    case HeldSource::interestOnly: {
        const Tranche& t = plan.deal.tranches[held.tranche];
        m.interest = collateral.balanceBefore(k) * (*t.balance / collateral.startBalance) * (t.coupon / 1200.0);
        m.balance = collateral.month(k).balance * (*t.balance / collateral.startBalance);
        break;
    }
    case HeldSource::principalOnly:
        m.balance = held.share * collateral.month(k).balance;
        m.principal = flows.balanceBefore(k) - m.balance;
        break;
    case HeldSource::residual:
        m.principal = residualPrincipal;
        m.balance = residual;
        break;
    }
    m.cashFlow = m.principal + m.interest;
    return m;
}
}  // namespace

DealWaterfall::DealWaterfall(Deal deal) : plan_(makePlan(std::move(deal))) {}
DealWaterfall::~DealWaterfall() = default;
DealWaterfall::DealWaterfall(DealWaterfall&&) noexcept = default;
DealWaterfall& DealWaterfall::operator=(DealWaterfall&&) noexcept = default;

const Deal& DealWaterfall::deal() const { return plan_->deal; }

void DealWaterfall::run(DealFlows& out, const PrepaymentModel& prepayment, const RatePath& path) const {
    const Plan& plan = *plan_;
    const ArithmeticCheck check;
    passThroughFlows(out.collateral, plan.deal.collateral, prepayment, path);
    startHolders(out, plan);
    std::vector<double> balances;
    for (const PlannedClass& c : plan.classes) balances.push_back(c.balance);
    std::vector<ClassMonth> classes(balances.size());
    double residual = plan.residualBalance;
    for (int k = 1; k <= out.collateral.count(); ++k) {
        const CashFlowMonth& c = out.collateral.month(k);
        const double before = out.collateral.balanceBefore(k);
        const double left =
            divideAmongClasses(plan, k, c.principal - stripPrincipal(plan, before, c.balance), balances, classes);
        double residualPrincipal = std::min(left, residual);
        residual -= residualPrincipal;
        if (c.balance == 0.0) {
            // What is left when the collateral is repaid is rounding; it goes with the last payment.
            for (std::size_t i = 0; i < balances.size(); ++i) classes[i].principal += std::exchange(balances[i], 0.0);
            residualPrincipal += std::exchange(residual, 0.0);
        }
        double interestPaid = 0.0;
        std::size_t residualHolder = plan.held.size();
        for (std::size_t h = 0; h < plan.held.size(); ++h) {
            CashFlows& f = out.tranches[h].flows;
            CashFlowMonth& m = f.months[static_cast<std::size_t>(k - 1)];
            m = holderMonth(plan, plan.held[h], f, k, out.collateral, balances, classes, residualPrincipal, residual);
            if (plan.held[h].source == HeldSource::residual) residualHolder = h;
            interestPaid += m.interest + m.accrued;
        }
        if (residualHolder < plan.held.size()) {
            CashFlowMonth& m = out.tranches[residualHolder].flows.months[static_cast<std::size_t>(k - 1)];
            m.interest = std::max(0.0, c.interest - interestPaid);
            m.cashFlow = m.principal + m.interest;
        }
    }
    check.confirm("deal flows");
}

}  // namespace zembranox::engine

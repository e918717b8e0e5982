#include "engine/flows/default_flows.hpp"

#include "engine/conventions/level_payment.hpp"
#include "engine/conventions/prepayment_rates.hpp"
#include "engine/text/refusal.hpp"
#include "month_states.hpp"

#include <algorithm>
#include <cmath>

namespace zembranox::engine {
namespace {

bool percent(double x) { return x >= 0.0 && x <= 100.0; }

// The scheduled balance (no prepayment, no default) after `month` months, per dollar at the start.
double scheduled(const LevelPayment& loan, const PoolTerms& pool, int month) {
    const int left = std::max(pool.remainingMonths - month, 0);
    return loan.scheduledBalance(left, pool.remainingMonths);
}

// `latestDefault`: the last month before i in which loans defaulted, 0 if none.
DefaultFlowMonth flowMonth(const DefaultTerms& terms, const LevelPayment& loan,
                           const std::vector<DefaultFlowMonth>& before, double smm, int i, int latestDefault) {
    const PoolTerms& pool = terms.pool;
    const double performing = i > 1 ? before[i - 2].performingBalance : pool.balance;
    const double foreclosure = i > 1 ? before[i - 2].foreclosure : 0.0;
    // The share of the month's balance its schedule repays, figured as the
    // pass-through figures it, so that without defaults the two agree to the last bit.
    const double repaid = loan.repaidShare(pool.remainingMonths - i + 1);
    const double netRate = pool.netCoupon / 1200.0;

    DefaultFlowMonth m;
    m.month = i;
    m.newDefaults = performing * defaultMdr(terms, i) / 100.0;
    const int defaultedIn = i - terms.liquidationLag;
    if (defaultedIn >= 1) {
        // With no lag a loan is liquidated in the month it defaults.
        const double defaulted = defaultedIn == i ? m.newDefaults : before[defaultedIn - 1].newDefaults;
        // Advanced, the loan amortised on schedule from its default to the month before this one.
        const double amortised = terms.advanced ? scheduled(loan, pool, i - 1) / scheduled(loan, pool, defaultedIn - 1) : 1.0;
        m.liquidatedBalance = defaulted * amortised;
        m.loss = std::min(defaulted * terms.severity / 100.0, m.liquidatedBalance);
        m.recovery = std::max(m.liquidatedBalance - m.loss, 0.0);
    }
    m.expectedAmortization = (performing + foreclosure - m.liquidatedBalance) * repaid;
    m.actualAmortization = (performing - m.newDefaults) * repaid;
    m.voluntaryPrepayment = std::min((performing - performing * repaid) * smm,
                                     performing - m.newDefaults - m.actualAmortization);
    if (terms.advanced) m.amortizationFromDefaults = (m.newDefaults + foreclosure - m.liquidatedBalance) * repaid;
    m.foreclosure = m.newDefaults + foreclosure - m.liquidatedBalance - m.amortizationFromDefaults;
    // Once every defaulted loan is liquidated what the sums leave is rounding,
    // not loans: it would pay a flow each month to maturity after the pool is gone.
    if ((m.newDefaults > 0.0 ? i : latestDefault) + terms.liquidationLag <= i) m.foreclosure = 0.0;
    m.performingBalance = performing - m.newDefaults - m.actualAmortization - m.voluntaryPrepayment;
    m.expectedInterest = (performing + foreclosure) * netRate;
    m.interestLost = (m.newDefaults + foreclosure) * netRate;
    m.actualInterest = m.expectedInterest - m.interestLost;
    const double amortisation = terms.advanced ? m.expectedAmortization : m.actualAmortization;
    m.principalPaid = amortisation + m.voluntaryPrepayment + m.recovery;
    m.interestPaid = terms.advanced ? m.expectedInterest : m.actualInterest;
    m.cashFlow = m.principalPaid + m.interestPaid;
    return m;
}

// The month as the holder sees it.
CashFlowMonth holderMonth(const DefaultTerms& terms, const DefaultFlowMonth& m) {
    CashFlowMonth h;
    h.balance = m.performingBalance + m.foreclosure;
    h.scheduled = terms.advanced ? m.expectedAmortization : m.actualAmortization;
    h.prepaid = m.voluntaryPrepayment;
    h.recovered = m.recovery;
    h.interest = m.interestPaid;
    h.principal = m.principalPaid;
    h.cashFlow = m.cashFlow;
    return h;
}

void addTo(DefaultFlowTotals& totals, const DefaultFlowMonth& m) {
    totals.newDefaults += m.newDefaults;
    totals.expectedAmortization += m.expectedAmortization;
    totals.actualAmortization += m.actualAmortization;
    totals.voluntaryPrepayment += m.voluntaryPrepayment;
    totals.amortizationFromDefaults += m.amortizationFromDefaults;
    totals.liquidatedBalance += m.liquidatedBalance;
    totals.recovery += m.recovery;
    totals.loss += m.loss;
    totals.expectedInterest += m.expectedInterest;
    totals.interestLost += m.interestLost;
    totals.actualInterest += m.actualInterest;
    totals.principalPaid += m.principalPaid;
    totals.interestPaid += m.interestPaid;
    totals.cashFlow += m.cashFlow;
}

}  // namespace

double defaultMdr(const DefaultTerms& terms, int month) {
    if (month > terms.pool.remainingMonths - terms.liquidationLag) return 0.0;
    switch (terms.defaults.unit) {
    case DefaultUnit::mdr: return terms.defaults.value;
    case DefaultUnit::cdr: return monthlyFromAnnual(terms.defaults.value);
    case DefaultUnit::sda: return monthlyFromAnnual(sdaCdr(terms.defaults.value, terms.pool.age + month));
    }
    return 0.0;
}

std::string_view defaultTermsProblem(const DefaultTerms& terms) {
    if (const std::string_view problem = poolTermsProblem(terms.pool); !problem.empty()) return problem;
    if (terms.liquidationLag < 0) return "the liquidation lag must be 0 months or more";
    if (!percent(terms.severity)) return "the severity must be 0 to 100 percent";
    return defaultRateProblem(terms.defaults);
}

void defaultFlows(DefaultRun& run, const DefaultTerms& terms, const PrepaymentModel& prepayment, const RatePath& path) {
    refuse(defaultTermsProblem(terms));
    const PoolTerms& pool = terms.pool;
    run.months.clear();
    run.months.reserve(static_cast<std::size_t>(pool.remainingMonths));
    run.totals = {};
    run.holder.startBalance = pool.balance;
    run.holder.months.clear();
    run.holder.months.reserve(static_cast<std::size_t>(pool.remainingMonths));
    const LevelPayment loan(pool.grossCoupon / 1200.0);
    bool runOff = false;
    int latestDefault = 0;
    for (int i = 1; i <= pool.remainingMonths; ++i) {
        const double performing = i > 1 ? run.months.back().performingBalance : pool.balance;
        const double smm = prepayment.smm(monthState(pool, path, i, performing));
        run.months.push_back(flowMonth(terms, loan, run.months, smm, i, latestDefault));
        if (run.months.back().newDefaults > 0.0) latestDefault = i;
        run.holder.months.push_back(holderMonth(terms, run.months.back()));
        if (runOff) continue;
        addTo(run.totals, run.months.back());
        run.totals.months = i;
        // A pool down to a trillionth of its start has run off: the totals stop there, pricing does not.
        const double nothing = pool.balance * 1e-12;
        runOff = run.months.back().performingBalance <= nothing && run.months.back().foreclosure <= nothing;
    }
    run.totals.cumulativeDefaultRate = 100.0 * run.totals.newDefaults / pool.balance;
    run.totals.cumulativeLossRate = 100.0 * run.totals.loss / pool.balance;
}

}  // namespace zembranox::engine

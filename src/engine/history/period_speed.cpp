#include "engine/history/period_speed.hpp"

#include "engine/conventions/level_payment.hpp"
#include "engine/conventions/prepayment_rates.hpp"
#include "engine/numerics/bracketed_root.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace zembranox::engine {
namespace {

double scheduledFactor(const PoolRecord& pool, int months) {
    const LevelPayment loans(pool.grossCoupon / 1200.0);
    const double start = loans.scheduledBalance(pool.remainingTerm, pool.originalTerm);
    const double end = loans.scheduledBalance(pool.remainingTerm - months, pool.originalTerm);
    return pool.startFactor * (end / start);
}

// The pool's own verdict, without its PSA.
FactorSpeedEnd poolEnd(const PoolRecord& pool, int months) {
    const FactorSpeedEnd problem = poolRecordProblem(pool, months);
    if (problem != FactorSpeedEnd::found) return problem;
    if (pool.endFactor == 0.0) return FactorSpeedEnd::paidOff;
    return pool.endFactor > scheduledFactor(pool, months) ? FactorSpeedEnd::belowSchedule : FactorSpeedEnd::found;
}

// A usable pool as the search for the PSA reads it: its scheduled balance at
// the period's end, worked out once, and its loans' age.
struct ScheduledPool {
    double scheduled;  // original face x scheduled factor
    int loanAge;
};

// The group's balance at the period's end if every pool prepaid at `psa` from its own age.
double balanceAtPsa(std::span<const ScheduledPool> pools, int months, double psa) {
    double balance = 0.0;
    for (const ScheduledPool& pool : pools) {
        double survival = 1.0;
        for (int k = 1; k <= months; ++k) survival *= 1.0 - monthlyFromAnnual(psaCpr(psa, pool.loanAge + k)) / 100.0;
        balance += pool.scheduled * survival;
    }
    return balance;
}

}  // namespace

std::optional<double> psaByIteration(std::span<const PoolRecord> pools, int months, double actualBalance) {
    // On the stack for the groups a search is mostly asked of; a larger one takes the heap.
    std::array<ScheduledPool, 32> few;
    std::vector<ScheduledPool> many;
    if (pools.size() > few.size()) many.resize(pools.size());
    const std::span<ScheduledPool> room = many.empty() ? std::span<ScheduledPool>(few) : std::span(many);
    std::size_t count = 0;
    for (const PoolRecord& pool : pools) {
        if (!hasFigures(poolEnd(pool, months))) continue;
        if (!pool.loanAge) return std::nullopt;
        room[count++] = {pool.originalFace * scheduledFactor(pool, months), *pool.loanAge};
    }
    const std::span<const ScheduledPool> usable = room.first(count);
    // The balance falls as the speed rises, from the scheduled balance at 0 PSA
    // to nothing at 50,000 PSA, where even the first month prepays 100 CPR.
    const double atSlowest = balanceAtPsa(usable, months, 0.0) - actualBalance;
    if (!(actualBalance > 0.0 && atSlowest >= 0.0)) return std::nullopt;
    const auto excess = [&](double psa) { return balanceAtPsa(usable, months, psa) - actualBalance; };
    return bracketedRoot(excess, {0.0, atSlowest, 50000.0, -actualBalance});
}

PeriodSpeed periodSpeed(std::span<const PoolRecord> pools, int months, std::span<FactorSpeedEnd> verdicts) {
    PeriodSpeed speed;
    if (months < 1) {
        speed.end = PeriodSpeedEnd::badPeriod;
        speed.poolsLeftOut = static_cast<int>(pools.size());
        for (FactorSpeedEnd& verdict : verdicts) verdict = FactorSpeedEnd::badTerms;
        return speed;
    }
    for (std::size_t i = 0; i < pools.size(); ++i) {
        const FactorSpeedEnd end = poolEnd(pools[i], months);
        if (!verdicts.empty()) verdicts[i] = end;
        if (!hasFigures(end)) {
            ++speed.poolsLeftOut;
            continue;
        }
        ++speed.poolsUsed;
        speed.actualBalance += pools[i].originalFace * pools[i].endFactor;
        speed.scheduledBalance += pools[i].originalFace * scheduledFactor(pools[i], months);
    }
    if (speed.poolsUsed == 0) {
        speed.end = PeriodSpeedEnd::noPools;
        return speed;
    }
    if (speed.actualBalance == 0.0) {
        speed.end = PeriodSpeedEnd::paidOff;
        speed.smm = speed.cpr = 100.0;
        return speed;
    }
    const double survival = speed.actualBalance / speed.scheduledBalance;
    speed.smm = 100.0 * (1.0 - std::pow(survival, 1.0 / months));
    speed.cpr = 100.0 * (1.0 - std::pow(survival, 12.0 / months));
    if (survival > 1.0) {
        speed.end = PeriodSpeedEnd::belowSchedule;
        return speed;
    }
    speed.psa = psaByIteration(pools, months, speed.actualBalance);
    return speed;
}

std::string_view periodSpeedMessage(const PeriodSpeed& speed) {
    switch (speed.end) {
    case PeriodSpeedEnd::found:
        return speed.psa ? std::string_view{} : "a pool used has no loan age: SMM and CPR only, no PSA";
    case PeriodSpeedEnd::belowSchedule:
        return "the pools paid less than their scheduled amortisation: SMM and CPR are negative, no PSA";
    case PeriodSpeedEnd::paidOff:
        return "every pool used paid off (100 SMM and CPR), no PSA";
    case PeriodSpeedEnd::noPools:
        return "no pool was there at the start with factors that can be";
    case PeriodSpeedEnd::badPeriod:
        return "the period must be at least one month";
    }
    return {};
}


}  // namespace zembranox::engine

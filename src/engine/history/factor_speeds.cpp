#include "engine/history/factor_speeds.hpp"

#include "engine/conventions/level_payment.hpp"
#include "engine/history/period_speed.hpp"

#include <cmath>
#include <span>

namespace zembranox::engine {

FactorSpeedEnd poolRecordProblem(const PoolRecord& pool, int months) {
    const bool termsFit = pool.grossCoupon >= 0.0 && pool.grossCoupon < 100.0 && pool.originalTerm >= 1 &&
                          pool.remainingTerm >= 1 && pool.remainingTerm <= pool.originalTerm && months >= 1 &&
                          months < pool.remainingTerm &&
                          (!pool.originalFace || (*pool.originalFace > 0.0 && std::isfinite(*pool.originalFace))) &&
                          (!pool.loanAge || *pool.loanAge >= 0);
    if (!termsFit) return FactorSpeedEnd::badTerms;
    if (!(pool.startFactor > 0.0 && pool.startFactor <= 1.0)) return FactorSpeedEnd::noStartFactor;
    if (!(pool.endFactor >= 0.0)) return FactorSpeedEnd::badEndFactor;
    if (pool.endFactor > pool.startFactor) return FactorSpeedEnd::factorRose;
    return FactorSpeedEnd::found;
}

FactorSpeed factorSpeed(const PoolRecord& pool, int months) {
    FactorSpeed speed;
    speed.end = poolRecordProblem(pool, months);
    if (!hasFigures(speed.end)) return speed;
    const LevelPayment loans(pool.grossCoupon / 1200.0);
    speed.startBalance = loans.scheduledBalance(pool.remainingTerm, pool.originalTerm);
    speed.endBalance = loans.scheduledBalance(pool.remainingTerm - months, pool.originalTerm);
    speed.scheduledFactor = pool.startFactor * (speed.endBalance / speed.startBalance);
    speed.amortization = pool.startFactor - speed.scheduledFactor;
    speed.prepayment = speed.scheduledFactor - pool.endFactor;
    if (pool.endFactor == 0.0) {
        speed.end = FactorSpeedEnd::paidOff;
        speed.smm = speed.cpr = 100.0;
        return speed;
    }
    // Over one month this is the prepayment as a share of the scheduled factor;
    // over more, the constant monthly rate that leaves the same survival.
    const double survival = pool.endFactor / speed.scheduledFactor;
    speed.smm = months == 1 ? 100.0 * speed.prepayment / speed.scheduledFactor
                            : 100.0 * (1.0 - std::pow(survival, 1.0 / months));
    speed.cpr = 100.0 * (1.0 - std::pow(survival, 12.0 / months));
    if (survival > 1.0) {
        speed.end = FactorSpeedEnd::belowSchedule;
        return speed;
    }
    // Alone, a pool without a face weighs 1: the weight cancels.
    PoolRecord alone = pool;
    alone.originalFace = pool.originalFace.value_or(1.0);
    speed.psa = psaByIteration(std::span(&alone, 1), months, *alone.originalFace * alone.endFactor);
    return speed;
}

std::string_view factorSpeedMessage(const FactorSpeed& speed) {
    switch (speed.end) {
    case FactorSpeedEnd::found:
        return speed.psa ? std::string_view{} : "no loan age: SMM and CPR only, the PSA needs the loans' age";
    case FactorSpeedEnd::belowSchedule:
        return "the pool paid less than its scheduled amortisation: SMM and CPR are negative, no PSA";
    case FactorSpeedEnd::paidOff:
        return "the later factor is 0: the pool paid off (100 SMM and CPR), no PSA";
    case FactorSpeedEnd::badTerms:
        return "no pool has these terms: coupon 0 to 100, WAM 1 to the original term, a period of at least a "
               "month ending before maturity, a positive face, a loan age of 0 or more";
    case FactorSpeedEnd::noStartFactor:
        return "the first factor is missing, 0 or above 1: the pool was not there at the start";
    case FactorSpeedEnd::badEndFactor:
        return "the later factor is missing or negative";
    case FactorSpeedEnd::factorRose:
        return "the later factor is above the first: amortising loans cannot add to their balance";
    case FactorSpeedEnd::noFace:
        return "no original face: a group weighs each pool by its face, so this one is left out";
    }
    return {};
}


}  // namespace zembranox::engine

#include "engine/history/abs_speed.hpp"

#include "engine/conventions/level_payment.hpp"

namespace zembranox::engine {

AbsSpeed historicalAbs(const PoolRecord& pool, int months) {
    AbsSpeed speed;
    speed.end = poolRecordProblem(pool, months);
    if (speed.end != FactorSpeedEnd::found || !pool.loanAge) return speed;
    const double factorRatio = pool.endFactor / pool.startFactor;
    const LevelPayment loans(pool.grossCoupon / 1200.0);
    const double balanceRatio = loans.scheduledBalance(pool.remainingTerm - months, pool.originalTerm) /
                                loans.scheduledBalance(pool.remainingTerm, pool.originalTerm);
    if (pool.endFactor == 0.0) {
        speed.end = FactorSpeedEnd::paidOff;
        return speed;
    }
    if (factorRatio > balanceRatio) {
        speed.end = FactorSpeedEnd::belowSchedule;
        return speed;
    }
    const int startAge = *pool.loanAge;
    const int endAge = startAge + months;
    speed.abs = 100.0 * (factorRatio - balanceRatio) / (startAge * factorRatio - endAge * balanceRatio);
    return speed;
}

std::string_view absSpeedMessage(const AbsSpeed& speed) {
    switch (speed.end) {
    case FactorSpeedEnd::found:
        return speed.abs ? std::string_view{} : "no loan age: the ABS speed counts from the loans' origination";
    case FactorSpeedEnd::belowSchedule:
        return "the pool paid less than its scheduled amortisation: no ABS speed";
    case FactorSpeedEnd::paidOff:
        return "the later factor is 0: the pool paid off, no ABS speed";
    default: {
        FactorSpeed refused;
        refused.end = speed.end;
        return factorSpeedMessage(refused);
    }
    }
}

}  // namespace zembranox::engine

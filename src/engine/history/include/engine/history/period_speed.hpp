#pragma once
// The speed of a group of pools over a period of whole months: the aggregate
// actual balance at its end against the aggregate scheduled one, each pool
// amortised at its own coupon and terms. The PSA is found by iteration, each
// pool at its own loan age month by month, never as an average of the pools'
// PSAs. Pools absent at the start, with a factor that cannot be, or without
// an original face to weigh them by, are left out and counted.

#include "engine/history/factor_speeds.hpp"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace zembranox::engine {

enum class PeriodSpeedEnd {
    found,
    belowSchedule,  // the group paid less than scheduled: SMM and CPR negative, no PSA
    paidOff,        // every pool used is paid off
    noPools,        // no pool was usable
    badPeriod,      // fewer than one month
};

struct PeriodSpeed {
    PeriodSpeedEnd end = PeriodSpeedEnd::found;
    int poolsUsed = 0;
    int poolsLeftOut = 0;
    double actualBalance = 0.0;     // sum of original face x later factor
    double scheduledBalance = 0.0;  // sum of original face x scheduled factor
    double smm = 0.0;               // percent a month, the period's average
    double cpr = 0.0;               // percent
    std::optional<double> psa;      // empty when a pool used has no loan age, or as the verdict says
};

// `verdicts`, when not empty, receives each pool's own verdict (its size must match).
PeriodSpeed periodSpeed(std::span<const PoolRecord> pools, int months, std::span<FactorSpeedEnd> verdicts = {});
// The PSA at which the usable pools, each at its own age, end the period at
// `actualBalance`; empty when a pool lacks an age or no PSA reaches it.
std::optional<double> psaByIteration(std::span<const PoolRecord> pools, int months, double actualBalance);
std::string_view periodSpeedMessage(const PeriodSpeed& speed);
inline constexpr std::array<std::string_view, 5> periodSpeedEndNames{"found", "below-schedule", "paid-off",
                                                                     "no-pools", "bad-period"};
constexpr std::string_view verdictName(PeriodSpeedEnd end) { return periodSpeedEndNames[static_cast<int>(end)]; }

}  // namespace zembranox::engine

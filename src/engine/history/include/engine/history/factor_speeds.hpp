#pragma once
// What one pool has prepaid between two published factors some months apart.
// Its loans amortise on a level payment at the gross coupon (WAC) over the
// original term, to the scheduled balance BAL (scheduledBalance) with M
// months left of M0.
// The scheduled factor is the first factor amortised over the period,
// F1 x BAL2 / BAL1; what the pool paid beyond it was prepaid. All in double.

#include <array>
#include <optional>
#include <string_view>

namespace zembranox::engine {

// A pool as its issuer publishes it, at the first of two factors.
struct PoolRecord {
    double grossCoupon = 0.0;    // WAC, percent a year
    int originalTerm = 0;        // months the loans had at issue (the original WAM)
    int remainingTerm = 0;       // WAM at the first factor, months
    std::optional<int> loanAge;  // WALA at the first factor, months; the PSA needs it
    double startFactor = 0.0;
    double endFactor = 0.0;
    // Weighs the pool in a group, which leaves out a pool without one (no-face);
    // a pool alone needs none. Readers give 1 when no face is given for any pool.
    std::optional<double> originalFace = 1.0;
};

enum class FactorSpeedEnd {
    found,
    belowSchedule,  // paid less than its scheduled amortisation: the figures are negative
    paidOff,        // the later factor is 0: everything left was prepaid
    badTerms,       // coupon, terms or period that no pool has
    noStartFactor,  // the first factor is missing, 0, or above 1
    badEndFactor,   // the later factor is missing or negative
    factorRose,     // the later factor is above the first: amortising loans cannot do that
    noFace,         // in a group, a pool it could use but for the original face to weigh it by
};

// The verdicts as the tools write them.
inline constexpr std::array<std::string_view, 8> factorSpeedEndNames{
    "found",           "below-schedule", "paid-off",    "bad-terms",
    "no-start-factor", "bad-end-factor", "factor-rose", "no-face"};
constexpr std::string_view verdictName(FactorSpeedEnd end) { return factorSpeedEndNames[static_cast<int>(end)]; }

// Whether the verdict gives figures at all.
constexpr bool hasFigures(FactorSpeedEnd end) {
    return end == FactorSpeedEnd::found || end == FactorSpeedEnd::belowSchedule || end == FactorSpeedEnd::paidOff;
}

struct FactorSpeed {
    FactorSpeedEnd end = FactorSpeedEnd::found;
    double startBalance = 0.0;     // BAL1
    double endBalance = 0.0;       // BAL2
    double scheduledFactor = 0.0;  // F1 x BAL2 / BAL1
    double amortization = 0.0;     // F1 - scheduled factor
    double prepayment = 0.0;       // scheduled factor - F2
    double smm = 0.0;              // percent, the month's or the period's average
    double cpr = 0.0;              // percent
    std::optional<double> psa;     // empty without a loan age, when paid off or below schedule
};

// Why the pool and period give no figures; found when they do (whatever the factors say after).
FactorSpeedEnd poolRecordProblem(const PoolRecord& pool, int months);
// The figures over `months` months from the first factor (1 for a month's speed).
FactorSpeed factorSpeed(const PoolRecord& pool, int months = 1);
// The verdict in a sentence: why there are no figures, or no PSA; empty when all were found.
std::string_view factorSpeedMessage(const FactorSpeed& speed);

}  // namespace zembranox::engine

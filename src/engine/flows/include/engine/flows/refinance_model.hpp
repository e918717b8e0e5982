#pragma once
// A prepayment model that answers to rates: borrowers move house at a
// turnover speed, ramped by the loans' age and scaled by the month of the
// year, and refinance on an arctangent S-curve of their incentive (the
// pool's gross coupon less the mortgage rate they could get), damped by
// burnout as the pool pays down. Each part is a speed of its own, CPR in
// percent, and the month's SMM is the sum of their SMMs, the refinancing's
// damped ((1 - SMM)^12 = 1 - CPR for each):
//
//   turnover  = rate x min(1, MONTH / ramp) x season[calendar month]
//   refinance = ceiling x (1/2 + atan(slope x (incentive - midpoint)) / pi)
//   burnout   = floor + (1 - floor) x pool factor
//   SMM       = SMM(turnover) + burnout x SMM(refinance), at most 1
//
// The pool factor is the pool's at the start of its flows times the share
// of that balance left. Summing the two parts' SMMs keeps everything but the
// burnout's product off the chain from one month's balance to the next, so
// that many paths' months run side by side. Off a rate path there is no rate
// to refinance at: the incentive is taken as none.

#include "engine/flows/prepayment_model.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace zembranox::engine {

struct RefinanceParameters {
    double turnoverCpr = 6.0;  // percent: the speed of house sales once the loans are seasoned
    int rampMonths = 30;       // MONTH at which turnover reaches its level, at most 360
    // Each calendar month's multiple of turnover, January first; they average 1.
    std::array<double, 12> season{0.94, 0.76, 0.74, 0.95, 0.98, 0.92, 0.98, 1.10, 1.18, 1.22, 1.23, 1.00};
    double refinanceCeiling = 50.0;  // percent CPR: refinancing at an unbounded incentive
    double midpoint = 1.25;          // percent of incentive at which refinancing is half its ceiling
    double slope = 2.0;              // per percent of incentive: how sharply the S-curve turns
    double burnoutFloor = 0.3;       // what is left of refinancing in a pool almost paid down
    double startFactor = 1.0;        // the pool's factor at the start of its flows
};

// What is wrong, in a sentence; empty when the parameters can be used.
std::string_view refinanceParametersProblem(const RefinanceParameters& p);

// The SMM of a CPR, both fractions: 1 - (1 - CPR)^(1/12), through exp and
// log (to 1e-14 of pow's at a third of its cost: on rate paths this is most
// of the work).
inline double smmOfCpr(double cpr) { return 1.0 - std::exp(std::log(1.0 - std::min(cpr, 1.0)) / 12.0); }

class RefinanceModel final : public PrepaymentModel {
public:
    // std::invalid_argument for parameters refinanceParametersProblem refuses.
    explicit RefinanceModel(const RefinanceParameters& parameters);
    const RefinanceParameters& parameters() const { return p_; }

    // The parts, percent CPR, and the burnout's multiple.
    double turnoverCpr(const PoolMonth& month) const;
    double refinanceCpr(const PoolMonth& month) const {
        // Without a rate the borrowers could get, they have nothing to gain.
        const double incentive = std::isnan(month.mortgageRate) ? 0.0 : month.grossCoupon - month.mortgageRate;
        return p_.refinanceCeiling * (0.5 + std::atan(p_.slope * (incentive - p_.midpoint)) / std::numbers::pi);
    }
    double burnout(const PoolMonth& month) const {
        return p_.burnoutFloor + (1.0 - p_.burnoutFloor) * p_.startFactor * month.factor;
    }
    // Inline, so that the generator of many paths at once runs it side by side.
    double smm(const PoolMonth& month) const override {
        return std::min(1.0, turnoverSmm(month) + burnout(month) * smmOfCpr(refinanceCpr(month) / 100.0));
    }

private:
    // The turnover's SMM, worked out once for each age on the ramp and each calendar month.
    double turnoverSmm(const PoolMonth& month) const {
        const auto age = static_cast<std::size_t>(std::clamp(month.loanAge, 0, p_.rampMonths));
        return turnoverSmms_[age * 13 + static_cast<std::size_t>(month.calendarMonth)];
    }

    RefinanceParameters p_;
    std::vector<double> turnoverSmms_;  // [age x 13 + calendar month], 0 for undated
};

}  // namespace zembranox::engine

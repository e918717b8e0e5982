#pragma once
// A prepayment model that answers to rates: borrowers move house at a
// turnover speed, ramped by the loans' age and scaled by the month of the
// year, and refinance on an arctangent S-curve of their incentive (the
// pool's gross coupon less the mortgage rate they could get), damped by
// burnout as the pool pays down. The turnover is a CPR, percent, taken to
// its SMM; the refinancing's S-curve runs between no SMM and the SMM of its
// ceiling CPR; the month's SMM is their sum, the refinancing's damped
// ((1 - SMM)^12 = 1 - CPR, monthlyFromAnnual's rule):
//
//   turnover  = rate x min(1, MONTH / ramp) x season[calendar month]
//   refinance = SMM(ceiling) x (1/2 + atan(slope x (incentive - midpoint)) / pi)
//   burnout   = floor + (1 - floor) x pool factor
//   SMM       = SMM(turnover) + burnout x refinance, at most 1
//
// The S-curve acts on the monthly rate, so a path-month costs one arctangent
// and no conversion of speeds; the SMMs of the turnover and the ceiling are
// worked out once.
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

class RefinanceModel final : public PrepaymentModel {
public:
    // std::invalid_argument for parameters refinanceParametersProblem refuses.
    explicit RefinanceModel(const RefinanceParameters& parameters);
    const RefinanceParameters& parameters() const { return p_; }

    // The turnover, percent CPR; the refinancing, an SMM as a fraction; the burnout's multiple.
    double turnoverCpr(const PoolMonth& month) const;
    double refinanceSmm(const PoolMonth& month) const {
        // Without a rate the borrowers could get, they have nothing to gain.
        const double incentive = std::isnan(month.mortgageRate) ? 0.0 : month.grossCoupon - month.mortgageRate;
        return ceilingSmm_ * (0.5 + std::atan(p_.slope * (incentive - p_.midpoint)) / std::numbers::pi);
    }
    double burnout(const PoolMonth& month) const {
        return p_.burnoutFloor + (1.0 - p_.burnoutFloor) * p_.startFactor * month.factor;
    }
    // Inline, so that the generator of many paths at once runs it side by side.
    double smm(const PoolMonth& month) const override {
        return std::min(1.0, turnoverSmm(month) + burnout(month) * refinanceSmm(month));
    }

private:
    // The turnover's SMM, worked out once for each age on the ramp and each calendar month.
    double turnoverSmm(const PoolMonth& month) const {
        const auto age = static_cast<std::size_t>(std::clamp(month.loanAge, 0, p_.rampMonths));
        return turnoverSmms_[age * 13 + static_cast<std::size_t>(month.calendarMonth)];
    }

    RefinanceParameters p_;
    double ceilingSmm_;                 // the SMM of the refinancing's ceiling
    std::vector<double> turnoverSmms_;  // [age x 13 + calendar month], 0 for undated
};

}  // namespace zembranox::engine

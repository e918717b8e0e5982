#pragma once
// A prepayment model that answers to rates: borrowers move house at a
// turnover speed, ramped by the loans' age and scaled by the month of the
// year, and refinance on an S-curve of their incentive (the pool's gross
// coupon less the mortgage rate they could get), damped by burnout as the
// pool pays down. In CPR, percent:
//
//   CPR = turnover x min(1, MONTH / ramp) x season[calendar month]
//       + ceiling x (1/2 + atan(slope x (incentive - midpoint)) / pi)
//                  x (floor + (1 - floor) x pool factor)
//
// and the month's SMM is the CPR's, (1 - SMM)^12 = 1 - CPR. The pool factor
// is the pool's at the start of its flows times the share of that balance
// left. Off a rate path there is no rate to refinance at: the incentive is
// taken as none.

#include "engine/flows/prepayment_model.hpp"

#include <array>
#include <string_view>

namespace zembranox::engine {

struct RefinanceParameters {
    double turnoverCpr = 6.0;  // percent: the speed of house sales once the loans are seasoned
    int rampMonths = 30;       // MONTH at which turnover reaches its level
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
    // The two parts, percent CPR.
    double turnoverCpr(const PoolMonth& month) const;
    double refinanceCpr(const PoolMonth& month) const;
    double cpr(const PoolMonth& month) const { return turnoverCpr(month) + refinanceCpr(month); }
    double smm(const PoolMonth& month) const override;

private:
    RefinanceParameters p_;
};

}  // namespace zembranox::engine

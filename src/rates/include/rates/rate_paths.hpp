#pragma once
// Monthly paths of the Hull-White state on a pool's own grid: point 0 at
// settlement, point k at month k's payment date on the curve's axis. The
// state is stepped exactly (x' = x e^(-a dt) + sigma sqrt((1 - e^(-2a dt)) /
// (2a)) z), and each step's discount is exact for the model: the integral of
// x over a step, given the state at both ends, is normal, and its
// conditional mean and variance give the discount factor's conditional
// expectation, so that the average path discount factor is the curve's at
// every point, whatever the step (the integral of alpha comes from the
// curve itself, ln P(0, t) less half the integral's variance). Month k's
// mortgage rate is the model's zero rate of `tenorYears` from the state at
// point k - 1 (linear in it: P(t, t + T) is closed form), plus a spread.
// Nothing here allocates once the grid is built.

#include "rates/hull_white.hpp"

#include <functional>
#include <span>
#include <vector>

namespace zembranox::rates {

// The mortgage rate borrowers are offered on a path: the model's
// continuously compounded zero rate of the tenor, percent, plus the spread.
struct MortgageRateRule {
    double tenorYears = 10.0;
    double spread = 1.7;  // percent
};

std::string_view mortgageRateRuleProblem(const MortgageRateRule& rule);

// A change of the curve, as the change of ln P(0, t) at each time t: a
// parallel shift of the continuous zero rates by s (decimal) is -s t. The
// model refitted to the shifted curve keeps its state; its alpha, and so
// every bond price and discount factor on a path, moves with the curve.
using LogDiscountShift = std::function<double(double years)>;

class PathGrid {
public:
    // `flowYears`: month k's payment date at [k - 1], increasing, after settlement.
    PathGrid(const HullWhite& model, std::span<const double> flowYears, const MortgageRateRule& rule,
             const LogDiscountShift& shift = {});

    int months() const { return static_cast<int>(decay_.size()); }
    // The path of the normals `z` (one a month, times `sign`, +1 or -1):
    // month k's mortgage rate (percent) and its flow's discount factor at [k - 1].
    void walk(std::span<const double> z, double sign, std::span<double> mortgageRates,
              std::span<double> discounts) const;
    // The mortgage rates on the curve's forward path, where the model adds no volatility.
    void forwardRates(std::span<double> mortgageRates) const;

private:
    std::vector<double> decay_;     // e^(-a dt)
    std::vector<double> deviation_; // the state's conditional standard deviation over the step
    std::vector<double> fromStart_; // the integral's conditional mean: fromStart x + fromEnd x'
    std::vector<double> fromEnd_;
    std::vector<double> drift_;     // the rest of the step's log discount
    std::vector<double> rateBase_;  // the mortgage rate at x = 0, percent
    std::vector<double> forwardRate_;
    double rateSlope_ = 0.0;        // percent per unit of x
};

}  // namespace zembranox::rates

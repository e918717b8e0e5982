#pragma once
// The Hull-White short-rate model fitted to a curve, in closed form: the
// short rate is r(t) = x(t) + alpha(t), dx = -a x dt + sigma dW from x(0) =
// 0 under the risk-neutral measure, alpha chosen so that the model's bond
// prices are the curve's. Times are years on the curve's axis; a and sigma
// are per year and in decimals (sigma 0.01 is 100 bp a year of short-rate
// volatility), as QuantLib takes them.
//
// With B(tau) = (1 - e^(-a tau)) / a and V(tau) the variance of the
// integral of x over the tau = T - t years after t, given x(t):
//   P(t, T | x) = P(0, T) / P(0, t) exp(1/2 [V(T - t) - V(T) + V(t)] - B(T - t) x),
// the bond price of Brigo and Mercurio's "Interest Rate Models" (2006), 3.39.

#include "rates/curve.hpp"

#include <string_view>

namespace zembranox::rates {

// What is wrong, in a sentence; empty when the parameters can be used.
std::string_view hullWhiteProblem(double meanReversion, double sigma);

// u - 2 (1 - e^(-u)) + (1 - e^(-2u)) / 2, so that V(tau) = sigma^2 / a^3 of
// it at u = a tau; to the last digits however small u is.
double hullWhiteSpread(double u);

class HullWhite {
public:
    // std::invalid_argument for parameters hullWhiteProblem refuses.
    HullWhite(Curve curve, double meanReversion, double sigma);

    const Curve& curve() const { return curve_; }
    double meanReversion() const { return a_; }
    double sigma() const { return sigma_; }

    // (1 - e^(-a tau)) / a.
    double b(double tau) const;
    // The variance of the integral of x over tau years from a known state.
    double integratedVariance(double tau) const;
    // The variance of x(t), and so of the short rate: sigma^2 (1 - e^(-2 a t)) / (2 a).
    double shortRateVariance(double t) const;
    // ln P(t, T) in the state x(t) = x.
    double logBondPrice(double t, double maturity, double x) const;

private:
    Curve curve_;
    double a_;
    double sigma_;
};

}  // namespace zembranox::rates

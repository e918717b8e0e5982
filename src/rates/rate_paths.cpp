#include "rates/rate_paths.hpp"

#include "engine/text/refusal.hpp"

#include <cmath>

namespace zembranox::rates {

std::string_view mortgageRateRuleProblem(const MortgageRateRule& rule) {
    if (!(std::isfinite(rule.tenorYears) && rule.tenorYears > 0.0 && rule.tenorYears <= 50.0)) {
        return "the mortgage rate's tenor must be above 0 and at most 50 years";
    }
    if (!(std::isfinite(rule.spread) && std::abs(rule.spread) <= 20.0)) {
        return "the mortgage rate's spread must be -20 to 20 %";
    }
    return {};
}

namespace {
// The moments of one step of dt years, for x and for the integral I of x
// over it, given x at its start (Brigo and Mercurio, 3.3.2):
//   Var x' = sigma^2 B2, Cov(x', I) = sigma^2 B^2 / 2, Var I = V(dt),
// with B = (1 - e^(-a dt)) / a and B2 = (1 - e^(-2 a dt)) / (2a). Given x'
// too, I has mean x B + k (x' - x e^(-a dt)), k = B^2 / (2 B2), and
// variance V(dt) - sigma^2 B^4 / (4 B2).
struct Step {
    double decay, deviation, fromStart, fromEnd, halfVariance;
};

Step stepOf(const HullWhite& model, double dt) {
    const double a = model.meanReversion();
    const double sigma = model.sigma();
    const double decay = std::exp(-a * dt);
    const double b = model.b(dt);
    const double b2 = -std::expm1(-2.0 * a * dt) / (2.0 * a);
    const double k = b * b / (2.0 * b2);
    const double variance = model.integratedVariance(dt) - sigma * sigma * b * b * b * b / (4.0 * b2);
    return {decay, sigma * std::sqrt(b2), b - k * decay, k, 0.5 * std::max(variance, 0.0)};
}
}  // namespace

PathGrid::PathGrid(const HullWhite& model, std::span<const double> flowYears, const MortgageRateRule& rule,
                   const LogDiscountShift& shift) {
    engine::refuse(mortgageRateRuleProblem(rule));
    const Curve& curve = model.curve();
    const auto logDiscount = [&](double t) { return curve.logDiscount(t) + (shift ? shift(t) : 0.0); };
    const double tenor = rule.tenorYears;
    rateSlope_ = 100.0 * model.b(tenor) / tenor;
    const std::size_t n = flowYears.size();
    for (auto* v : {&decay_, &deviation_, &fromStart_, &fromEnd_, &drift_, &rateBase_, &forwardRate_}) v->resize(n);
    double before = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double after = flowYears[k];
        const Step s = stepOf(model, after - before);
        decay_[k] = s.decay;
        deviation_[k] = s.deviation;
        fromStart_[k] = s.fromStart;
        fromEnd_[k] = s.fromEnd;
        // The integral of alpha over the step is -(ln P(after) - ln P(before)) + (V(after) - V(before)) / 2.
        drift_[k] = logDiscount(after) - logDiscount(before) -
                    0.5 * (model.integratedVariance(after) - model.integratedVariance(before)) + s.halfVariance;
        const double forward = logDiscount(before + tenor) - logDiscount(before);
        const double volatility = 0.5 * (model.integratedVariance(tenor) - model.integratedVariance(before + tenor) +
                                         model.integratedVariance(before));
        rateBase_[k] = -100.0 * (forward + volatility) / tenor + rule.spread;
        forwardRate_[k] = -100.0 * forward / tenor + rule.spread;
        before = after;
    }
}

void PathGrid::walk(std::span<const double> z, double sign, std::span<double> mortgageRates,
                    std::span<double> discounts) const {
    const std::size_t n = decay_.size();
    double x = 0.0;
    double logDiscount = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        mortgageRates[k] = rateBase_[k] + rateSlope_ * x;
        const double next = decay_[k] * x + deviation_[k] * (sign * z[k]);
        logDiscount += drift_[k] - fromStart_[k] * x - fromEnd_[k] * next;
        discounts[k] = std::exp(logDiscount);
        x = next;
    }
}

void PathGrid::forwardRates(std::span<double> mortgageRates) const {
    std::copy(forwardRate_.begin(), forwardRate_.end(), mortgageRates.begin());
}

}  // namespace zembranox::rates

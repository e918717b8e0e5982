#include "rates/hull_white.hpp"

#include "engine/text/refusal.hpp"

#include <cmath>

namespace zembranox::rates {

std::string_view hullWhiteProblem(double meanReversion, double sigma) {
    if (!(std::isfinite(meanReversion) && meanReversion > 0.0 && meanReversion <= 10.0)) {
        return "the mean reversion must be above 0 and at most 10 a year";
    }
    if (!(std::isfinite(sigma) && sigma >= 0.0 && sigma <= 1.0)) return "sigma must be 0 to 1 (a decimal a year)";
    return {};
}

HullWhite::HullWhite(Curve curve, double meanReversion, double sigma)
    : curve_(std::move(curve)), a_(meanReversion), sigma_(sigma) {
    engine::refuse(hullWhiteProblem(meanReversion, sigma));
}

double HullWhite::b(double tau) const { return -std::expm1(-a_ * tau) / a_; }

double hullWhiteSpread(double u) {
    // Below 0.01 the terms cancel to about u^3 / 3: there the series, the
    // coefficient of u^n (-1)^(n+1) (2^(n-1) - 2) / n!, to u^7 (what it leaves
    // is below 1e-12 of it, as is the rounding the direct form leaves above).
    if (u < 1e-2) return u * u * u * (1.0 / 3.0 + u * (-1.0 / 4.0 + u * (7.0 / 60.0 + u * (-1.0 / 24.0 + u * 31.0 / 2520.0))));
    return u + 2.0 * std::expm1(-u) - std::expm1(-2.0 * u) / 2.0;
}

double HullWhite::integratedVariance(double tau) const {
    return sigma_ * sigma_ / (a_ * a_ * a_) * hullWhiteSpread(a_ * tau);
}

double HullWhite::shortRateVariance(double t) const { return -sigma_ * sigma_ * std::expm1(-2.0 * a_ * t) / (2.0 * a_); }

double HullWhite::logBondPrice(double t, double maturity, double x) const {
    const double tau = maturity - t;
    return curve_.logDiscount(maturity) - curve_.logDiscount(t) +
           0.5 * (integratedVariance(tau) - integratedVariance(maturity) + integratedVariance(t)) - b(tau) * x;
}

}  // namespace zembranox::rates

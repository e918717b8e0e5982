#pragma once
// Hull-White's a and sigma found by QuantLib from the market's swaption
// volatilities on the curve: each quote an at-the-money European swaption
// into a swap paying fixed twice a year against a six-month index on the
// curve, priced by Jamshidian's decomposition, and the model's prices
// fitted to the quotes' by Levenberg-Marquardt (relative price errors, as
// QuantLib's swaption helpers measure them). The curve's axis is QuantLib's
// (quantlib_curve.hpp): months are calendar months of its epoch, Actual/360.

#include "rates/hull_white.hpp"

#include <optional>
#include <span>
#include <string_view>

namespace zembranox::rates {

enum class VolatilityKind {
    normal,     // decimal a year of the swap rate itself (0.01 is 100 bp)
    lognormal,  // Black's, decimal a year of the rate's logarithm
};

struct SwaptionQuote {
    int expiryMonths = 12;
    int tenorMonths = 60;  // of the swap, a whole number of six months
    double volatility = 0.01;
};

struct HullWhiteFit {
    double meanReversion = 0.0;
    double sigma = 0.0;
    double rootMeanSquareError = 0.0;  // of the relative price errors at the fit
};

// Empty when the quotes can be fitted.
std::string_view swaptionQuotesProblem(std::span<const SwaptionQuote> quotes);

// From a and sigma of `start`; with `fixedMeanReversion` only sigma is fitted.
// std::invalid_argument for quotes swaptionQuotesProblem refuses, and when
// QuantLib finds no fit.
HullWhiteFit calibrateHullWhite(const Curve& curve, std::span<const SwaptionQuote> quotes, VolatilityKind kind,
                                std::optional<double> fixedMeanReversion = std::nullopt,
                                HullWhiteFit start = {0.05, 0.01, 0.0});

// A quote's price in QuantLib's model of a and sigma, as a volatility of `kind`:
// what a fit to these quotes recovers.
double hullWhiteSwaptionVolatility(const Curve& curve, const SwaptionQuote& quote, VolatilityKind kind,
                                   double meanReversion, double sigma);

}  // namespace zembranox::rates

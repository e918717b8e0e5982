// The Hull-White model fitted to a curve and its paths: bond prices against
// QuantLib's own model on the same curve, and the paths against the
// model's closed forms to within their Monte Carlo error.
#include "rates/hull_white.hpp"

#include "rates/hull_white_calibration.hpp"
#include "rates/path_normals.hpp"
#include "rates/quantlib_curve.hpp"
#include "rates/rate_paths.hpp"

#include <ql/models/shortrate/onefactormodels/hullwhite.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace zembranox::rates {
namespace {

const Curve& treasuries() {
    static const Curve curve = Curve::fromParYields({0.5, 1, 2, 5, 10, 30}, {4.6, 4.8, 5.0, 5.2, 6.0, 6.5}, 2);
    return curve;
}

// A path's bond price in a state is QuantLib's at the same short rate: QuantLib
// takes the short rate r = x + alpha(t), alpha(t) = f(0, t) + sigma^2 / (2 a^2)
// (1 - e^(-a t))^2 (Brigo and Mercurio, 3.36), f the curve's instantaneous forward.
TEST(HullWhite, BondPricesAreQuantLibsOnTheSameCurve) {
    namespace ql = QuantLib;
    const double a = 0.07, sigma = 0.012;
    const HullWhite model(treasuries(), a, sigma);
    const std::lock_guard<std::mutex> held(quantLibLock());
    const auto& curve = quantLibCurve(treasuries()).curve;
    const ql::HullWhite theirs(ql::Handle<ql::YieldTermStructure>(curve), a, sigma);
    for (const double t : {0.3, 1.7, 4.2, 12.5}) {
        const double forward = curve->forwardRate(t, t, ql::Continuous, ql::NoFrequency, true).rate();
        const double alpha = forward + sigma * sigma / (2 * a * a) * std::pow(1 - std::exp(-a * t), 2);
        for (const double x : {-0.02, 0.0, 0.015}) {
            for (const double tau : {0.25, 10.0}) {
                const double ours = std::exp(model.logBondPrice(t, t + tau, x));
                EXPECT_NEAR(ours, theirs.discountBond(t, t + tau, x + alpha), 1e-9 * ours) << t << " " << x << " " << tau;
            }
        }
    }
}

TEST(HullWhite, IntegratedVarianceKeepsItsDigitsAsTheMeanReversionVanishes) {
    // As a -> 0 the integral of x is sigma times that of a Brownian motion:
    // sigma^2 tau^3 (1/3 - u / 4 + 7 u^2 / 60 - ...), u = a tau.
    const HullWhite slow(treasuries(), 1e-7, 0.01);
    EXPECT_NEAR(slow.integratedVariance(10.0), 1e-4 * 1000.0 * (1.0 / 3.0 - 1e-6 / 4.0 + 7e-12 / 60.0), 1e-16);
    // Either side of the series' threshold: the direct form in long double.
    for (const long double u : {0.0099L, 0.0101L, 0.3L}) {
        const long double direct = u + 2 * std::expm1(-u) - std::expm1(-2 * u) / 2;
        EXPECT_NEAR(hullWhiteSpread(static_cast<double>(u)) / static_cast<double>(direct), 1.0, 1e-11) << u;
    }
}

TEST(HullWhite, RefusesParametersOutOfRange) {
    EXPECT_EQ(hullWhiteProblem(0.05, 0.01), "");
    EXPECT_EQ(hullWhiteProblem(0.0, 0.01), "the mean reversion must be above 0 and at most 10 a year");
    EXPECT_EQ(hullWhiteProblem(0.05, -0.01), "sigma must be 0 to 1 (a decimal a year)");
    EXPECT_EQ(hullWhiteProblem(NAN, 0.01), "the mean reversion must be above 0 and at most 10 a year");
    EXPECT_THROW(HullWhite(treasuries(), 0.05, NAN), std::invalid_argument);
}

// 4096 paths of 360 months on a monthly grid a twelfth of a year apart.
struct SampledPaths {
    std::vector<double> years;
    std::vector<std::vector<double>> rates, discounts;  // path by path
};

SampledPaths sample(const HullWhite& model, int pairs, std::uint64_t seed) {
    SampledPaths s;
    for (int k = 1; k <= 360; ++k) s.years.push_back(k / 12.0);
    const PathGrid grid(model, s.years, {10.0, 0.0});
    const PathNormals normals(pairs, 360, seed);
    for (int i = 0; i < pairs; ++i) {
        for (const double sign : {1.0, -1.0}) {
            s.rates.emplace_back(360);
            s.discounts.emplace_back(360);
            grid.walk(normals.pair(i), sign, s.rates.back(), s.discounts.back());
        }
    }
    return s;
}

// Mean and standard error of the pairs' averages of a figure at month k.
struct Estimate {
    double mean, error;
};

template <class Figure>
Estimate pairEstimate(std::size_t paths, const Figure& figure) {
    const std::size_t pairs = paths / 2;
    std::vector<double> values;
    double sum = 0, squares = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        values.push_back((figure(2 * i) + figure(2 * i + 1)) / 2);
        sum += values.back();
    }
    const double mean = sum / pairs;
    for (const double v : values) squares += (v - mean) * (v - mean);
    return {mean, std::sqrt(squares / (pairs - 1) / pairs)};
}

TEST(RatePaths, AverageDiscountRepricesTheCurveWithinThreeStandardErrorsAtEveryMonth) {
    const HullWhite model(treasuries(), 0.05, 0.015);
    const SampledPaths s = sample(model, 2048, 7);
    for (std::size_t k = 0; k < 360; ++k) {
        const Estimate e = pairEstimate(s.discounts.size(), [&](std::size_t p) { return s.discounts[p][k]; });
        EXPECT_LE(std::abs(e.mean - treasuries().discount(s.years[k])), 3 * e.error + 1e-15) << "month " << k + 1;
    }
}

// The mortgage rate is 100 B(T) / T x plus the rest, so its variance at month
// k + 1 is that of x at month k's point: sigma^2 (1 - e^(-2 a t)) / (2a). A
// sample variance of n normals has a standard error of sqrt(2 / (n - 1)) of
// the variance; x and -x of a pair count once.
TEST(RatePaths, ShortRateVarianceIsTheModelsClosedForm) {
    const HullWhite model(treasuries(), 0.05, 0.015);
    const SampledPaths s = sample(model, 2048, 11);
    const double slope = 100.0 * model.b(10.0) / 10.0;
    for (const std::size_t k : {1u, 12u, 60u, 120u, 359u}) {
        double sum = 0, squares = 0;
        for (const auto& rates : s.rates) sum += rates[k];
        const double mean = sum / s.rates.size();
        for (const auto& rates : s.rates) squares += (rates[k] - mean) * (rates[k] - mean);
        const double variance = squares / (s.rates.size() - 1) / (slope * slope);
        const double expected = model.shortRateVariance(s.years[k - 1]);
        EXPECT_LE(std::abs(variance - expected), 3 * expected * std::sqrt(2.0 / (2048 - 1))) << "month " << k + 1;
    }
}

TEST(RatePaths, WithoutVolatilityEveryPathIsTheCurvesForwardPath) {
    const HullWhite model(treasuries(), 0.05, 0.0);
    const SampledPaths s = sample(model, 2, 3);
    std::vector<double> forward(360);
    PathGrid(model, s.years, {10.0, 0.0}).forwardRates(forward);
    for (std::size_t k = 0; k < 360; k += 37) {
        EXPECT_NEAR(s.discounts[3][k], treasuries().discount(s.years[k]), 1e-14);
        // The forward ten-year zero rate from the month's point.
        const double t = k == 0 ? 0.0 : s.years[k - 1];
        const double expected = 10.0 * (treasuries().logDiscount(t) - treasuries().logDiscount(t + 10.0));
        EXPECT_NEAR(s.rates[2][k], expected, 1e-12);
        EXPECT_NEAR(forward[k], expected, 1e-12);
    }
}

TEST(PathNormals, TheSameSeedGivesTheSameNumbersAndAnotherSeedOthers) {
    const PathNormals a(8, 24, 42), b(8, 24, 42), c(8, 24, 43);
    for (int i = 0; i < 8; ++i) {
        for (int k = 0; k < 24; ++k) {
            EXPECT_EQ(a.pair(i)[k], b.pair(i)[k]);
            EXPECT_NE(a.pair(i)[k], c.pair(i)[k]);
        }
    }
    EXPECT_THROW(PathNormals(0, 24, 1), std::invalid_argument);
    EXPECT_THROW(PathNormals(1, 0, 1), std::invalid_argument);
}

// Quotes made by QuantLib's own model at a and sigma are fitted back to them,
// in either kind of volatility; with a held, sigma alone.
TEST(HullWhiteCalibration, RecoversTheModelItsQuotesCameFrom) {
    for (const VolatilityKind kind : {VolatilityKind::normal, VolatilityKind::lognormal}) {
        std::vector<SwaptionQuote> quotes;
        for (const int expiry : {12, 36, 60, 120}) {
            for (const int tenor : {24, 60, 120}) {
                SwaptionQuote q{expiry, tenor, 0.0};
                q.volatility = hullWhiteSwaptionVolatility(treasuries(), q, kind, 0.04, 0.011);
                quotes.push_back(q);
            }
        }
        const HullWhiteFit fit = calibrateHullWhite(treasuries(), quotes, kind);
        EXPECT_NEAR(fit.meanReversion, 0.04, 1e-5);
        EXPECT_NEAR(fit.sigma, 0.011, 1e-7);
        EXPECT_LT(fit.rootMeanSquareError, 1e-6);
        const HullWhiteFit held = calibrateHullWhite(treasuries(), quotes, kind, 0.04);
        EXPECT_EQ(held.meanReversion, 0.04);
        EXPECT_NEAR(held.sigma, 0.011, 1e-7);
    }
}

TEST(HullWhiteCalibration, RefusesQuotesItCannotFit) {
    EXPECT_EQ(swaptionQuotesProblem({}), "a fit needs at least one swaption quote");
    const std::vector<SwaptionQuote> odd{{12, 50, 0.01}};
    EXPECT_EQ(swaptionQuotesProblem(odd), "a swap's tenor must be 6 to 600 months, in sixes");
    const std::vector<SwaptionQuote> none{{12, 60, 0.0}};
    EXPECT_THROW(calibrateHullWhite(treasuries(), none, VolatilityKind::normal), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::rates

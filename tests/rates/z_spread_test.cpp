#include "rates/z_spread.hpp"

#include "engine/numerics/arithmetic_failure.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace zembranox::rates {
namespace {

constexpr Compounding annual{Compounding::Kind::compounded, 1};

// Adams and Smith, "Introduction to Fixed-Income Valuation", CFA Program
// Curriculum 2020 Level I, vol. 5: a 6 % annual-coupon corporate bond with
// two years to run at 100.125, government spot rates 2.10 % and 3.635 %
// (effective annual); its Z-spread is printed as 234.22 bp.
TEST(ZSpread, ThePublishedAnnualExample) {
    const Curve spots = Curve::fromZeroRates({1, 2}, {2.10, 3.635}, annual);
    const std::vector<double> years{1, 2}, amounts{6, 106};
    EXPECT_NEAR(zSpread(spots, {years, amounts}, 100.125, annual), 234.22, 0.005);
}

// Malz, "Financial Risk Management" (the FRM Part 2 reading): spot rates 1 %,
// 2 % and 3 % continuously compounded at 0.5, 1 and 1.5 years; a 1.5-year
// bond paying 10 % semi-annually is printed at 105.62 at a Z-spread of 3.00 %.
TEST(ZSpread, ThePublishedContinuousExample) {
    const Curve spots = Curve::fromZeroRates({0.5, 1, 1.5}, {1, 2, 3}, continuous);
    const std::vector<double> years{0.5, 1, 1.5}, amounts{5, 5, 105};
    const double price = priceAtZSpread(spots, {years, amounts}, 300, continuous);
    EXPECT_NEAR(price, 105.62, 0.005);
    EXPECT_NEAR(zSpread(spots, {years, amounts}, price, continuous), 300.0, 1e-6);
}

// Each flow discounted by hand at the curve's zero rate plus the spread, in
// each compounding; and the spread found again from the price.
TEST(ZSpread, IsTheSpreadOnEveryZeroRate) {
    const Curve curve = Curve::fromParYields({0.5, 1, 2, 5, 10}, {4.0, 4.2, 4.5, 4.9, 5.2}, 2);
    const std::vector<double> years{0.0, 0.3, 1.7, 4.0, 7.25}, amounts{1.0, 3.0, 3.0, 3.0, 103.0};
    struct Rule {
        Compounding compounding;
        double (*discount)(double zero, double t);  // the zero rate and spread as fractions
    };
    const Rule rules[] = {
        {semiAnnual, [](double z, double t) { return std::pow(1 + z / 2, -2 * t); }},
        {{Compounding::Kind::compounded, 12}, [](double z, double t) { return std::pow(1 + z / 12, -12 * t); }},
        {continuous, [](double z, double t) { return std::exp(-z * t); }},
        {{Compounding::Kind::simple, 0}, [](double z, double t) { return 1 / (1 + z * t); }},
    };
    for (const Rule& rule : rules) {
        for (const double spreadBp : {-150.0, 0.0, 85.0, 1200.0}) {
            double byHand = amounts[0];
            for (std::size_t i = 1; i < years.size(); ++i) {
                const double zero = curve.zeroRate(years[i], rule.compounding) / 100;
                byHand += amounts[i] * rule.discount(zero + spreadBp / 10000, years[i]);
            }
            const double price = priceAtZSpread(curve, {years, amounts}, spreadBp, rule.compounding);
            EXPECT_NEAR(price, byHand, 1e-11) << compoundingName(rule.compounding) << " at " << spreadBp;
            EXPECT_NEAR(zSpread(curve, {years, amounts}, price, rule.compounding), spreadBp, 1e-7)
                << compoundingName(rule.compounding);
        }
    }
}

TEST(ZSpread, RefusesFlowsItCannotPrice) {
    const Curve curve = Curve::fromZeroRates({1}, {4}, semiAnnual);
    const std::vector<double> one{1.0}, two{1.0, 2.0}, early{-0.5}, none;
    EXPECT_THROW(zSpread(curve, {one, two}, 100), std::invalid_argument);
    EXPECT_THROW(zSpread(curve, {none, none}, 100), std::invalid_argument);
    EXPECT_THROW(zSpread(curve, {early, one}, 100), std::invalid_argument);
    EXPECT_THROW(zSpread(curve, {one, one}, 0), std::invalid_argument);
    EXPECT_THROW(zSpread(curve, {one, one}, 1, {Compounding::Kind::compounded, 7}), std::invalid_argument);
    EXPECT_THROW(priceAtZSpread(curve, {one, one}, NAN), std::invalid_argument);
    // Paid at settlement, a flow is worth itself at every spread.
    const std::vector<double> now{0.0};
    EXPECT_THROW(zSpread(curve, {now, one}, 0.5), engine::ArithmeticFailure);
}

}  // namespace
}  // namespace zembranox::rates

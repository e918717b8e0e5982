#include "rates/curve.hpp"

#include "rates/curve_points.hpp"
#include "rates/quantlib_curve.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace zembranox::rates {
namespace {

constexpr Compounding annual{Compounding::Kind::compounded, 1};

// The worked bootstrap: annual par yields 3.5, 4.2, 4.7 and 5.2 % at
// 1 to 4 years. By hand, 1 = c (d1 + ... + dn) + dn year by year, and the
// zero rate is d^(-1/n) - 1: 3.5, 4.214803, 4.735245, 5.270595 %.
TEST(Curve, BootstrapsTheWorkedAnnualParYields) {
    const Curve curve = Curve::fromParYields({1, 2, 3, 4}, {3.5, 4.2, 4.7, 5.2}, 1);
    const double zeros[] = {3.5, 4.214803, 4.735245, 5.270595};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_NEAR(curve.zeroRate(n, annual), zeros[n - 1], 5e-7) << "at " << n << " years";
        EXPECT_NEAR(curve.parYield(n, 1), curve.quotes().rates[static_cast<std::size_t>(n - 1)], 1e-10);
    }
}

// A Treasury-like curve, tenors from three months, semi-annual coupons: each
// par bond, its short first coupon included, is priced at par again.
TEST(Curve, RepricesEveryParBondItWasBuiltFrom) {
    const std::vector<double> tenors{0.25, 0.5, 0.75, 2, 3.5, 10, 30};
    const std::vector<double> yields{5.10, 5.05, 4.98, 4.60, 4.40, 4.55, 4.80};
    for (const int frequency : {1, 2, 4, 12}) {
        const Curve curve = Curve::fromParYields(tenors, yields, frequency);
        for (std::size_t i = 0; i < tenors.size(); ++i) {
            EXPECT_NEAR(curve.parYield(tenors[i], frequency), yields[i], 1e-9)
                << "tenor " << tenors[i] << ", frequency " << frequency;
        }
    }
}

TEST(Curve, GivesBackTheZeroRatesItWasBuiltFrom) {
    const std::vector<double> tenors{1.0 / 12, 0.5, 1, 7, 30};
    const std::vector<double> zeros{4.0, 4.2, -0.3, 5.1, 5.4};
    const Compounding compoundings[] = {{Compounding::Kind::simple, 0}, continuous, annual, semiAnnual,
                                        {Compounding::Kind::compounded, 12}};
    for (const Compounding c : compoundings) {
        const Curve curve = Curve::fromZeroRates(tenors, zeros, c);
        for (std::size_t i = 0; i < tenors.size(); ++i) {
            EXPECT_NEAR(curve.zeroRate(tenors[i], c), zeros[i], 1e-12) << compoundingName(c) << " at " << tenors[i];
        }
    }
}

// Between its points the forward is flat: from 2 % continuous over a year to
// 3 % over two, the forward is 4 % continuous from 1 to 2, and from 1.5 to
// 1.75 too; beyond the last point it carries on; before the first it is the first.
TEST(Curve, ForwardsAreFlatBetweenPointsAndCarryOnBeyond) {
    const Curve curve = Curve::fromZeroRates({1, 2}, {2, 3}, continuous);
    EXPECT_NEAR(curve.forwardRate(1, 2, continuous), 4.0, 1e-12);
    EXPECT_NEAR(curve.forwardRate(1.5, 1.75, continuous), 4.0, 1e-12);
    EXPECT_NEAR(curve.forwardRate(5, 6, continuous), 4.0, 1e-12);
    EXPECT_NEAR(curve.zeroRate(0.0, continuous), 2.0, 1e-9);
    EXPECT_NEAR(curve.discount(3), std::exp(-0.06 - 0.04), 1e-15);
    // 4 % continuous is 2 (e^0.02 - 1) semi-annually.
    EXPECT_NEAR(curve.forwardRate(1, 2, semiAnnual), 200.0 * std::expm1(0.02), 1e-12);
}

// What pricing reads is QuantLib's curve, copied: the same discount factor at
// the points, between them and beyond the last.
TEST(Curve, DiscountsAsQuantLibsOwnCurve) {
    const Curve curve = Curve::fromParYields({0.25, 0.5, 2, 5, 10, 30}, {5.1, 5.0, 4.6, 4.5, 4.6, 4.8}, 2);
    const std::lock_guard<std::mutex> held(quantLibLock());
    const QuantLib::YieldTermStructure& quantLib = *quantLibCurve(curve).curve;
    for (const double t : {0.0, 0.01, 0.25, 0.3, 0.5, 1.0, 2.0, 4.99, 5.0, 17.3, 30.0, 45.0}) {
        EXPECT_NEAR(curve.discount(t), quantLib.discount(t, true), 1e-15) << "at " << t;
    }
}

TEST(Curve, PlacesTenorsOnTheNearest360thOfAYear) {
    const Curve curve = Curve::fromZeroRates({0.0833, 0.5}, {4, 5}, continuous);
    EXPECT_EQ(curve.quotes().tenors[0], 1.0 / 12);
    EXPECT_NEAR(curve.zeroRate(1.0 / 12, continuous), 4.0, 1e-12);
}

struct BadCurve {
    CurveQuotes quotes;
    const char* message;
};

TEST(Curve, RefusesABadCurveSayingWhy) {
    using enum CurveInput;
    const BadCurve cases[] = {
        {{parYields, {}, {}, semiAnnual}, "a curve needs at least one point"},
        {{parYields, {1, 2}, {4}, semiAnnual}, "a curve needs as many rates as tenors"},
        {{parYields, {1, 2, 2}, {4, 4, 4}, semiAnnual}, "tenor 2 is repeated"},
        {{zeroRates, {1, 3, 2}, {4, 4, 4}, semiAnnual}, "tenors must increase: 2 follows 3"},
        {{zeroRates, {0.5, 0.501}, {4, 4}, semiAnnual}, "tenors 0.5 and 0.501 fall on the same 1/360 of a year"},
        {{zeroRates, {0, 1}, {4, 4}, semiAnnual}, "tenor 0: must be above 0 and at most 100 years"},
        {{zeroRates, {1, 101}, {4, 4}, semiAnnual}, "tenor 101: must be above 0 and at most 100 years"},
        {{zeroRates, {0.001}, {4}, semiAnnual}, "tenor 0.001: must be at least 1/360 of a year"},
        {{zeroRates, {NAN}, {4}, semiAnnual}, "a tenor is not a number"},
        {{parYields, {1, 2}, {4, NAN}, semiAnnual}, "the rate at tenor 2 is not a number"},
        {{parYields, {1}, {4}, {Compounding::Kind::compounded, 3}}, "par yields need a coupon frequency of 1, 2, 4 or 12 a year"},
        {{parYields, {1}, {4}, continuous}, "par yields need a coupon frequency of 1, 2, 4 or 12 a year"},
        {{zeroRates, {1}, {4}, {Compounding::Kind::compounded, 5}},
         "compounding must be continuous, simple or 1, 2, 3, 4, 6, 12, 13, 26, 52 or 365 times a year"},
        // (1 - 3)^-1.5 is no discount factor.
        {{zeroRates, {1, 1.5}, {4, -300}, annual}, "zero rate -300 at tenor 1.5: no discount factor compounds to it"},
        // 1.5 d1 alone is already above par at 5 % for a year: d2 would be negative.
        {{parYields, {1, 2, 3}, {5, 150, 5}, annual}, "the bootstrap fails at tenor 2: no discount factor there prices its par bond at par"},
    };
    for (const BadCurve& c : cases) {
        try {
            const Curve curve(c.quotes);
            ADD_FAILURE() << "built a curve where it should say: " << c.message;
        } catch (const CurveError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// One curve, built once, read by many threads at once; and curves built by
// many threads at once, QuantLib taking them one at a time.
TEST(Curve, IsSharedAndBuiltAcrossThreads) {
    const std::vector<double> tenors{0.5, 1, 2, 5, 10, 30};
    const std::vector<double> yields{5.0, 4.9, 4.7, 4.5, 4.6, 4.8};
    const Curve shared = Curve::fromParYields(tenors, yields, 2);
    double expected = 0.0;
    for (int m = 0; m <= 360; ++m) expected += shared.discount(m / 12.0);
    std::vector<double> sums(8), ownSums(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        threads.emplace_back([&, i] {
            const Curve own = Curve::fromParYields(tenors, yields, 2);
            for (int m = 0; m <= 360; ++m) {
                sums[i] += shared.discount(m / 12.0);
                ownSums[i] += own.discount(m / 12.0);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < sums.size(); ++i) {
        EXPECT_EQ(sums[i], expected);
        EXPECT_EQ(ownSums[i], expected);
    }
}

}  // namespace
}  // namespace zembranox::rates

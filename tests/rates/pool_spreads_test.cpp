#include "rates/pool_spreads.hpp"

#include "engine/flows/pass_through.hpp"
#include "engine/flows/prepayment_model.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace zembranox::rates {
namespace {

using namespace engine;

// The market's yield example: a new Ginnie I 9.0 % pool of 9.5 % loans, 360
// months at 150 PSA, bought at par on 1 March 1999 (yield 9.10675, average
// life 9.77844 years), against a semi-annual par curve.
const PoolTerms ginnieNine{1.0, 9.5, 9.0, 360, 0};
const Settlement atIssue{{1999, 3, 1}, 45};
const Curve& treasuries() {
    static const Curve curve = Curve::fromParYields({0.5, 1, 2, 5, 10, 30}, {4.6, 4.8, 5.0, 5.2, 6.0, 6.5}, 2);
    return curve;
}

CashFlows ginnieFlows() {
    CashFlows flows;
    passThroughFlows(flows, ginnieNine, *speedModel({SpeedUnit::psa, 150.0, {}}));
    return flows;
}

// The reference: month k paid on the 15th of the month k after March 1999,
// its actual days over 365 its time; every flow discounted by hand at the
// curve's semi-annual zero rate there plus the spread; the spread found by
// bisection.
double referenceZSpreadBp(const CashFlows& flows, double fullPrice) {
    using namespace std::chrono;
    const sys_days settled = 1999y / March / 1;
    const auto priceAt = [&](double spread) {
        double price = 0.0;
        for (int k = 1; k <= flows.count(); ++k) {
            const double t = (sys_days(1999y / April / 15 + months(k - 1)) - settled).count() / 365.0;
            const double zero = 2.0 * (std::pow(treasuries().discount(t), -1.0 / (2.0 * t)) - 1.0);
            price += flows.month(k).cashFlow * 100.0 * std::pow(1.0 + (zero + spread) / 2.0, -2.0 * t);
        }
        return price;
    };
    double low = -0.05, high = 0.20;
    for (int step = 0; step < 100; ++step) {
        const double middle = (low + high) / 2.0;
        (priceAt(middle) > fullPrice ? low : high) = middle;
    }
    return (low + high) / 2.0 * 10000.0;
}

TEST(PoolSpreads, TheZSpreadIsTheReferenceComputations) {
    const CashFlows flows = ginnieFlows();
    for (const double price : {92.0, 100.0, 104.5}) {
        const PoolSpreads s = poolSpreads(flows, 9.0, atIssue, price, treasuries(), semiAnnual);
        EXPECT_NEAR(s.zSpread, referenceZSpreadBp(flows, price), 1e-6) << "at " << price;
    }
}

// The benchmark at 9.77844 years lies between 5.2 % at 5 years and 6.0 % at
// 10, a semi-annual par curve's own yields: 5.2 + 0.8 x 4.77844 / 5 =
// 5.9645504 %, and the spread (9.10675 - 5.9645504) x 100 = 314.220 bp.
TEST(PoolSpreads, TheSpreadToTheCurveIsAtTheAverageLife) {
    const PoolSpreads s = poolSpreads(ginnieFlows(), 9.0, atIssue, 100.0, treasuries(), semiAnnual);
    EXPECT_NEAR(s.pricing.measures.averageLife, 9.77844, 5e-6);
    EXPECT_NEAR(s.spreadToCurve, 314.220, 0.001);
}

TEST(PoolSpreads, ThePriceAtTheZSpreadIsThePrice) {
    const CashFlows flows = ginnieFlows();
    const Settlement weekOn{{1999, 3, 8}, 45};
    for (const Compounding c : {semiAnnual, continuous}) {
        const PoolSpreads s = poolSpreads(flows, 9.0, weekOn, 101.25, treasuries(), c);
        const PoolAtSpread p = priceAtPoolZSpread(flows, 9.0, weekOn, s.zSpread, treasuries(), c);
        EXPECT_NEAR(p.price, 101.25, 1e-9);
        EXPECT_DOUBLE_EQ(p.accrued, 9.0 * 7 / 360);
    }
}

}  // namespace
}  // namespace zembranox::rates

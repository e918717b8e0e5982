// The discount-function seam: the flat yields' monthly discounts against
// their own rule, and a function of the test's own through a window's price.
#include "engine/pricing/discount_function.hpp"

#include "engine/conventions/yields.hpp"
#include "engine/flows/pass_through.hpp"
#include "engine/pricing/yield_pricing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zembranox::engine {
namespace {

// Units in the last place between two doubles of the same sign.
double ulpsApart(double a, double b) { return std::abs(a - b) / (std::nextafter(b, INFINITY) - b); }

// 44/360 of a year: the first flow of a pool settled on the 1st with a 45-day delay.
constexpr double firstYears = 44.0 / 360.0;

TEST(DiscountFunction, FlatYieldsMonthlyDiscountsAreItsOwnDiscounts) {
    for (const double bondEquivalent : {9.10675, 0.5, 25.0, -3.0}) {
        const FlatYield flat(bondEquivalent);
        std::vector<double> monthly(maxPoolMonths);
        flat.monthlyDiscounts(firstYears, monthly);
        for (std::size_t i = 0; i < monthly.size(); ++i) {
            const double own = flat.discount(firstYears + static_cast<double>(i) / 12.0);
            // Each year's first month afresh, to the bit; its other months up to
            // eleven products on, each half an ulp, with the monthly factor's own
            // rounding. discount(t) is itself good only to about |ln d| ulps (an
            // exponential of a large argument), so the bound grows with it.
            if (i % 12 == 0) {
                ASSERT_EQ(monthly[i], own) << bondEquivalent << " month " << i;
            } else {
                ASSERT_LE(ulpsApart(monthly[i], own), 12.0 + 2.0 * std::abs(std::log(own)))
                    << bondEquivalent << " month " << i;
            }
        }
    }
}

// A mortgage yield and its bond equivalent are one discount function.
TEST(DiscountFunction, FlatMortgageYieldIsItsBondEquivalent) {
    const FlatMortgageYield mortgage(8.93863);
    const FlatYield bond(bondEquivalentOf(8.93863));
    std::vector<double> monthly(maxPoolMonths);
    mortgage.monthlyDiscounts(firstYears, monthly);
    for (std::size_t i = 0; i < monthly.size(); i += 7) {
        const double t = firstYears + static_cast<double>(i) / 12.0;
        EXPECT_LE(ulpsApart(monthly[i], mortgage.discount(t)), 8.0) << "month " << i;
        // The bond equivalent carries a few ulps of its own, which the exponent 12t ln(1 + y/1200) amplifies.
        EXPECT_NEAR(bond.discount(t), mortgage.discount(t), 1e-13 * mortgage.discount(t)) << "month " << i;
    }
}

// Worth 1 - t a unit at t years: a function no flat yield is.
class Straight final : public DiscountFunction {
public:
    double discount(double years) const override { return 1.0 - years; }
};

// Worked by hand: 100 of loans at no coupon over two months, no prepayment,
// pay 50 and 50. Their first flow three months after settlement is worth
// 0.75 of itself, the second 2/3: 37.5 + 33.33 = 70.83 per 100. From the
// second month alone, per 100 of the 50 left, it is 75.
TEST(DiscountFunction, AFunctionOfItsOwnPricesThroughTheSeam) {
    CashFlows flows;
    passThroughFlows(flows, {100.0, 0.0, 0.0, 2, 0}, *speedModel({SpeedUnit::smm, 0.0, {}}));
    const Straight straight;
    EXPECT_NEAR(fullPrice({&flows, 1, 0.25}, straight), 37.5 + 100.0 / 3.0, 1e-12);
    EXPECT_NEAR(fullPrice({&flows, 2, 0.25}, straight), 75.0, 1e-12);
    // The flat yield through the seam is the price at that yield, to the bit.
    EXPECT_EQ(fullPrice({&flows, 1, 0.25}, FlatYield(6.5)), fullPriceAt({&flows, 1, 0.25}, 6.5));
}

}  // namespace
}  // namespace zembranox::engine

// The model that answers to rates: turnover ramped by age and scaled by the
// month of the year, refinancing on the arctangent S-curve of the incentive,
// burnout from the pool's factor. Each CPR below is worked by hand from the
// formula in refinance_model.hpp at the default parameters.
#include "engine/flows/refinance_model.hpp"

#include "engine/conventions/prepayment_rates.hpp"
#include "engine/flows/pass_through.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace zembranox::engine {
namespace {

struct RefinanceCase {
    const char* what;
    int loanAge;
    int calendarMonth;
    double factor;
    double mortgageRate;  // the pool's gross coupon is 7
    double turnoverCpr;
    double refinanceShare;  // of the ceiling's SMM, on the S-curve
    double burnout;
};

void PrintTo(const RefinanceCase& c, std::ostream* out) { *out << c.what; }

class RefinanceSpeed : public ::testing::TestWithParam<RefinanceCase> {};

// The month's SMM is the turnover's SMM and the refinancing's share of the
// ceiling's SMM, 1 - 0.5^(1/12) = 0.0561256873 for 50 CPR, times the burnout.
TEST_P(RefinanceSpeed, IsTheFormulasByHand) {
    const RefinanceCase& c = GetParam();
    PoolMonth m;
    m.loanAge = c.loanAge;
    m.calendarMonth = c.calendarMonth;
    m.factor = c.factor;
    m.grossCoupon = 7.0;
    m.mortgageRate = c.mortgageRate;
    const RefinanceModel model({});
    EXPECT_NEAR(model.turnoverCpr(m), c.turnoverCpr, 1e-12);
    const double ceiling = 1.0 - std::pow(0.5, 1.0 / 12.0);
    EXPECT_NEAR(model.refinanceSmm(m), ceiling * c.refinanceShare, 1e-15);
    EXPECT_NEAR(model.burnout(m), c.burnout, 1e-15);
    const double smm = monthlyFromAnnual(c.turnoverCpr) / 100.0 + c.burnout * ceiling * c.refinanceShare;
    EXPECT_NEAR(model.smm(m), smm, 1e-14);
}

// atan(2.5) = 1.190289949682532, atan(6.5) = 1.418146998399632.
constexpr double pi = 3.141592653589793;
INSTANTIATE_TEST_SUITE_P(
    Months, RefinanceSpeed,
    ::testing::Values(
        // 6 x 15/30 x 1.10 August; at the midpoint the S-curve is half its ceiling.
        RefinanceCase{"at the midpoint, half seasoned, August", 15, 8, 1.0, 5.75, 3.3, 0.5, 1.0},
        // Burnout: half the pool gone leaves 0.3 + 0.7 x 0.5 of the refinancing.
        RefinanceCase{"at the midpoint, half paid down, March", 60, 3, 0.5, 5.75, 6.0 * 0.74, 0.5, 0.65},
        // Undated flows carry no season; 2 points out of the money: slope x (-2 - 1.25) = -6.5.
        RefinanceCase{"out of the money, undated", 40, 0, 1.0, 9.0, 6.0, 0.5 - 1.418146998399632 / pi, 1.0},
        // 2.5 points in the money: slope x 1.25 = 2.5.
        RefinanceCase{"in the money, new loans, January", 1, 1, 1.0, 4.5, 6.0 / 30.0 * 0.94,
                      0.5 + 1.190289949682532 / pi, 1.0},
        // Off a rate path the incentive is none: slope x (0 - 1.25) = -2.5.
        RefinanceCase{"off a rate path, December", 30, 12, 1.0, NAN, 6.0, 0.5 - 1.190289949682532 / pi, 1.0},
        // Every borrower gone at once: the SMM stops at 1.
        RefinanceCase{"a whole pool", 30, 0, 1.0, -1000.0, 6.0, 0.5 + std::atan(2.0 * (1007.0 - 1.25)) / pi, 1.0}));

TEST(RefinanceModel, AtAnyIncentiveTheSmmIsAtMostOne) {
    RefinanceParameters all;
    all.turnoverCpr = 100.0;
    all.refinanceCeiling = 100.0;
    PoolMonth m;
    m.loanAge = 30;
    m.grossCoupon = 7.0;
    m.mortgageRate = 1.0;
    EXPECT_EQ(RefinanceModel(all).smm(m), 1.0);
}

TEST(RefinanceModel, BurnoutReadsThePoolsFactorBeforeItsFlows) {
    RefinanceParameters seasoned;
    seasoned.startFactor = 0.5;
    PoolMonth m;
    m.factor = 0.5;  // a quarter of the pool's original balance left
    EXPECT_NEAR(RefinanceModel(seasoned).burnout(m), 0.3 + 0.7 * 0.25, 1e-15);
}

TEST(RefinanceModel, RefusesParametersOutOfRange) {
    const auto refused = [](auto change) {
        RefinanceParameters p;
        change(p);
        return refinanceParametersProblem(p);
    };
    EXPECT_EQ(refused([](RefinanceParameters&) {}), "");
    EXPECT_EQ(refused([](RefinanceParameters& p) { p.turnoverCpr = -1; }), "turnover must be 0 to 100 % CPR");
    EXPECT_EQ(refused([](RefinanceParameters& p) { p.rampMonths = 0; }),
              "the seasoning ramp must be 1 to 360 months");
    EXPECT_EQ(refused([](RefinanceParameters& p) { p.season[4] = NAN; }),
              "each month's turnover multiple must be 0 or more");
    EXPECT_EQ(refused([](RefinanceParameters& p) { p.refinanceCeiling = 101; }),
              "the refinancing ceiling must be 0 to 100 % CPR");
    EXPECT_EQ(refused([](RefinanceParameters& p) { p.midpoint = INFINITY; }),
              "the incentive's midpoint must be a number");
    EXPECT_EQ(refused([](RefinanceParameters& p) { p.slope = -1; }), "the S-curve's slope must be 0 or more");
    EXPECT_EQ(refused([](RefinanceParameters& p) { p.burnoutFloor = 1.5; }), "the burnout floor must be 0 to 1");
    EXPECT_EQ(refused([](RefinanceParameters& p) { p.startFactor = 0; }),
              "the pool's factor must be above 0 and at most 1");
    RefinanceParameters bad;
    bad.slope = -1;
    EXPECT_THROW(RefinanceModel{bad}, std::invalid_argument);
}

// Through the pass-through: the generator tells the model the pool's coupon,
// the path's rate of each month (the last carrying on) and its calendar month.
TEST(RefinanceModel, ReadsTheRatePathMonthByMonth) {
    const PoolTerms pool{1000.0, 7.0, 6.5, 360, 29};
    const std::vector<double> rates{5.75, 9.0};
    CashFlows flows;
    const RefinanceModel model({});
    passThroughFlows(flows, pool, model, RatePath{rates, 11});
    const double ceiling = 1.0 - std::pow(0.5, 1.0 / 12.0);  // the SMM of 50 CPR
    const auto prepaid = [&](int k, double turnover, double refinanceShare, double burnout) {
        const double smm = monthlyFromAnnual(turnover) / 100.0 + burnout * ceiling * refinanceShare;
        return (flows.balanceBefore(k) - flows.month(k).scheduled) * smm;
    };
    // Month 1: MONTH 30, November, at the midpoint, nothing paid down yet.
    EXPECT_NEAR(flows.month(1).prepaid, prepaid(1, 6.0 * 1.23, 0.5, 1.0), 1e-9);
    // Month 3: MONTH 32, January, out of the money, at the factor before it.
    const double factor = flows.balanceBefore(3) / 1000.0;
    EXPECT_NEAR(flows.month(3).prepaid, prepaid(3, 6.0 * 0.94, 0.5 - 1.418146998399632 / pi, 0.3 + 0.7 * factor),
                1e-9);
}

// Many paths at once give each path's flows to the bit, across the blocks
// the paths are taken in.
TEST(PassThroughCashFlows, AreEachPathsOwnFlows) {
    const PoolTerms pool{250.0, 7.0, 6.5, 120, 3};
    const RefinanceModel refinancing({});
    const auto psa = speedModel({SpeedUnit::psa, 175.0, {}});
    std::vector<std::vector<double>> rates;
    std::vector<RatePath> paths;
    for (int p = 0; p < 21; ++p) rates.push_back({4.0 + 0.2 * p, 8.0 - 0.1 * p, 6.0});
    for (std::size_t p = 0; p < rates.size(); ++p) paths.push_back({rates[p], static_cast<int>(p % 12) + 1});
    for (const PrepaymentModel* model : std::vector<const PrepaymentModel*>{&refinancing, psa.get()}) {
        std::vector<double> all(21 * 120);
        passThroughCashFlows(all, pool, *model, paths);
        for (std::size_t p = 0; p < paths.size(); ++p) {
            CashFlows one;
            passThroughFlows(one, pool, *model, paths[p]);
            for (int k = 1; k <= 120; ++k) ASSERT_EQ(all[p * 120 + k - 1], one.month(k).cashFlow) << p << " " << k;
        }
    }
}

}  // namespace
}  // namespace zembranox::engine

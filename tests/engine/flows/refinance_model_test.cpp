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
    double cpr;
};

void PrintTo(const RefinanceCase& c, std::ostream* out) { *out << c.what; }

class RefinanceCpr : public ::testing::TestWithParam<RefinanceCase> {};

TEST_P(RefinanceCpr, IsTheFormulasByHand) {
    const RefinanceCase& c = GetParam();
    PoolMonth m;
    m.loanAge = c.loanAge;
    m.calendarMonth = c.calendarMonth;
    m.factor = c.factor;
    m.grossCoupon = 7.0;
    m.mortgageRate = c.mortgageRate;
    const RefinanceModel model({});
    EXPECT_NEAR(model.cpr(m), c.cpr, 1e-9);
    EXPECT_DOUBLE_EQ(model.smm(m), monthlyFromAnnual(c.cpr) / 100.0);
}

// atan(2.5) = 1.190289949682532, atan(6.5) = 1.418146998399632.
constexpr double pi = 3.141592653589793;
INSTANTIATE_TEST_SUITE_P(
    Months, RefinanceCpr,
    ::testing::Values(
        // 6 x 15/30 x 1.10 August; at the midpoint the S-curve is 1/2: 50 x 1/2 x (0.3 + 0.7).
        RefinanceCase{"at the midpoint, half seasoned, August", 15, 8, 1.0, 5.75, 3.3 + 25.0},
        // Burnout: half the pool gone leaves 0.3 + 0.7 x 0.5 of the refinancing.
        RefinanceCase{"at the midpoint, half paid down", 60, 3, 0.5, 5.75, 6.0 * 0.74 + 25.0 * 0.65},
        // Undated flows carry no season; 2 points out of the money: slope x (-2 - 1.25) = -6.5.
        RefinanceCase{"out of the money, undated", 40, 0, 1.0, 9.0, 6.0 + 50.0 * (0.5 - 1.418146998399632 / pi)},
        // 2.5 points in the money: slope x 1.25 = 2.5.
        RefinanceCase{"in the money, new loans", 1, 1, 1.0, 4.5,
                      6.0 / 30.0 * 0.94 + 50.0 * (0.5 + 1.190289949682532 / pi)},
        // Off a rate path the incentive is none: slope x (0 - 1.25) = -2.5.
        RefinanceCase{"off a rate path", 30, 12, 1.0, NAN, 6.0 + 50.0 * (0.5 - 1.190289949682532 / pi)}));

TEST(RefinanceModel, BurnoutReadsThePoolsFactorBeforeItsFlows) {
    RefinanceParameters seasoned;
    seasoned.startFactor = 0.5;
    PoolMonth m;
    m.loanAge = 100;
    m.grossCoupon = 7.0;
    m.mortgageRate = 5.75;
    m.factor = 0.5;  // a quarter of the pool's original balance left
    EXPECT_NEAR(RefinanceModel(seasoned).refinanceCpr(m), 25.0 * (0.3 + 0.7 * 0.25), 1e-12);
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
              "the seasoning ramp must be 1 or more months");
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
    const auto prepaid = [&](int k, double cpr) {
        return (flows.balanceBefore(k) - flows.month(k).scheduled) * monthlyFromAnnual(cpr) / 100.0;
    };
    // Month 1: MONTH 30, November, at the midpoint, nothing paid down yet.
    EXPECT_NEAR(flows.month(1).prepaid, prepaid(1, 6.0 * 1.23 + 25.0), 1e-9);
    // Month 3: MONTH 32, January, out of the money, at the factor before it.
    const double factor = flows.balanceBefore(3) / 1000.0;
    EXPECT_NEAR(flows.month(3).prepaid,
                prepaid(3, 6.0 * 0.94 + 50.0 * (0.5 - 1.418146998399632 / pi) * (0.3 + 0.7 * factor)), 1e-9);
}

}  // namespace
}  // namespace zembranox::engine

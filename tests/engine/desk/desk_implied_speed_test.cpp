#include "engine/desk/desk_implied_speed.hpp"

#include "desk_fixture.hpp"
#include "engine/annual/rounding.hpp"
#include "engine/conventions/yields.hpp"
#include "engine/desk/desk_figures.hpp"
#include "engine/desk/desk_flows.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace zembranox::engine {
namespace {

// The unrounded yield of the monthly model at the price paid.
double exactYield(const DeskTerms& terms, const Speed& speed) {
    const YieldAtPrice found = deskFigures(terms, speed).yieldAtPrice;
    EXPECT_TRUE(found.found) << terms << " at " << speed;
    return found.monthlyRate * 1200.0;
}

ImpliedSpeed implied(const DeskTerms& terms, SpeedUnit unit) {
    return unit == SpeedUnit::cpr ? impliedCpr(terms) : impliedPsa(terms);
}

// The implied speed is the step of 0.01 CPR or 0.1 PSA nearest the root: one
// step either side, the yield lies on either side of the required yield.
TEST(ImpliedSpeed, WorkedExampleInBothConventions) {
    const double required = workedExample.loan.requiredYield;
    for (const auto& [unit, step] : {std::pair{SpeedUnit::cpr, 0.01}, std::pair{SpeedUnit::psa, 0.1}}) {
        const ImpliedSpeed speed = implied(workedExample, unit);
        ASSERT_EQ(speed.end, ImpliedSpeedEnd::found) << impliedSpeedMessage(speed);
        EXPECT_TRUE(impliedSpeedMessage(speed).empty());
        const Speed found{unit, speed.speed, {}};
        SCOPED_TRACE(::testing::Message() << found);
        EXPECT_EQ(deskFigures(workedExample, found).yieldAtPrice.yield, 8.37);
        // A premium: faster prepayment lowers the yield.
        EXPECT_GT(exactYield(workedExample, {unit, speed.speed - step, {}}), required);
        EXPECT_LT(exactYield(workedExample, {unit, speed.speed + step, {}}), required);
    }
}

struct RoundTrip {
    DeskTerms terms;
    Speed speed;
};

void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.terms << " at " << c.speed; }

class ImpliedRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Priced to the cent at the required yield at a speed, the pool implies that speed back.
TEST_P(ImpliedRoundTrip, FindsTheSpeedThatPricedIt) {
    const auto& [base, speed] = GetParam();
    DeskTerms terms = base;
    terms.loan.pricePaid = roundDecimals(deskFigures(base, speed).price, 100.0);
    const ImpliedSpeed found = implied(terms, speed.unit);
    ASSERT_EQ(found.end, ImpliedSpeedEnd::found) << terms << ": " << impliedSpeedMessage(found);
    const double step = speed.unit == SpeedUnit::cpr ? 0.01 : 0.1;
    EXPECT_NEAR(found.speed, speed.value, step * 1.0001) << terms;
    EXPECT_EQ(found.speed, roundDecimals(found.speed, 1.0 / step)) << terms;
}

INSTANTIATE_TEST_SUITE_P(Speeds, ImpliedRoundTrip,
                         ::testing::Values(RoundTrip{workedExample, cpr(3.25)}, RoundTrip{workedExample, cpr(45.5)},
                                           RoundTrip{discountLoan, cpr(8)}, RoundTrip{discountLoan, cpr(99.5)},
                                           RoundTrip{{discountLoan.loan, 9.0f, 12}, cpr(20)},
                                           RoundTrip{workedExample, psa(75)}, RoundTrip{discountLoan, psa(420.5)},
                                           RoundTrip{{discountLoan.loan, 9.0f, 40}, psa(150)},
                                           RoundTrip{{workedExample.loan, {}, 2}, psa(4000)}));

// Loans whose root lies within half a thousandth of a CPR (half a hundredth
// of a PSA) of a rounding boundary: the answer is the step the root rounds to
// half up, as the prices at the boundary itself show. The CPR loans were found
// by an independent model over 2,000 loans; each PSA loan is priced to the
// cent at its boundary by the schedule, its root put within the margin by the
// schedule's prices either side. They cover the ramp from the start and aged
// with a net rate, a discount, and speeds whose CPR after the ramp passes
// 100 %, where the search can only halve the boundaries left.
struct NearBoundary {
    DeskTerms terms;
    Speed expected;
    double boundary;  // the rounding boundary next to the root
};

void PrintTo(const NearBoundary& c, std::ostream* out) { *out << c.terms << ' ' << c.expected; }

class ImpliedSpeedNearBoundary : public ::testing::TestWithParam<NearBoundary> {};

TEST_P(ImpliedSpeedNearBoundary, RoundsTheRootHalfUp) {
    const NearBoundary& c = GetParam();
    const ImpliedSpeed found = implied(c.terms, c.expected.unit);
    ASSERT_EQ(found.end, ImpliedSpeedEnd::found) << impliedSpeedMessage(found);
    EXPECT_EQ(found.speed, c.expected.value);
    // Priced at the required yield at the boundary and at the answer, the
    // price paid lies between: the root is on the answer's side.
    const double paid = c.terms.loan.pricePaid;
    const double atBoundary = deskFigures(c.terms, {c.expected.unit, c.boundary, {}}).price - paid;
    const double atAnswer = deskFigures(c.terms, c.expected).price - paid;
    EXPECT_TRUE(atAnswer == 0.0 || (atAnswer > 0.0) != (atBoundary > 0.0)) << atAnswer << ' ' << atBoundary;
}

INSTANTIATE_TEST_SUITE_P(
    Loans, ImpliedSpeedNearBoundary,
    ::testing::Values(NearBoundary{desk({283034937, 14.798f, 278, 11.29f, 339029927.32}), cpr(4.54), 4.545},
                      NearBoundary{desk({44436455, 8.45f, 224, 0.48f, 44961443.38}), cpr(99.99), 99.995},
                      NearBoundary{desk({5519012, 12.976f, 169, 11.96f, 5804990.76}), psa(12.2), 12.25},
                      NearBoundary{desk({73188109, 3.175f, 88, 2.0f, 76148388.64}), psa(71.8), 71.75},
                      NearBoundary{desk({39674660, 7.25f, 205, 6.24f, 40876346.36}, 6.75f, 12), psa(69.7), 69.75},
                      NearBoundary{desk({36817219, 11.291f, 304, 14.22f, 30266315.02}), psa(5.5), 5.55},
                      NearBoundary{desk({64946887, 12.834f, 132, 11.6f, 65814381.51}, {}, 3), psa(1921.9), 1921.85},
                      NearBoundary{desk({47741172, 11.219f, 313, 9.84f, 48283548.61}, {}, 3), psa(2826.4), 2826.45}));

struct Verdict {
    const char* what;
    DeskTerms terms;
    ImpliedSpeedEnd cpr;
    ImpliedSpeedEnd psa;
};

void PrintTo(const Verdict& v, std::ostream* out) { *out << v.what << ' ' << v.terms; }

class ImpliedVerdict : public ::testing::TestWithParam<Verdict> {};

TEST_P(ImpliedVerdict, SaysWhyNoneWasFound) {
    const Verdict& v = GetParam();
    const ImpliedSpeed cprFound = impliedCpr(v.terms);
    const ImpliedSpeed psaFound = impliedPsa(v.terms);
    EXPECT_EQ(cprFound.end, v.cpr);
    EXPECT_EQ(psaFound.end, v.psa);
    for (const ImpliedSpeed& speed : {cprFound, psaFound}) {
        EXPECT_EQ(speed.speed, 0.0);
        EXPECT_FALSE(impliedSpeedMessage(speed).empty());
    }
}

using enum ImpliedSpeedEnd;

INSTANTIATE_TEST_SUITE_P(
    Loans, ImpliedVerdict,
    ::testing::Values(
        // The worked example yields 8.90 with no prepayment; 9.0 needs less than none.
        Verdict{"premium above no prepayment", desk({100000, 9.5f, 300, 9.0f, 105000}), belowRange, belowRange},
        // At 90,000 over 360 months no prepayment yields 10.76.
        Verdict{"discount below no prepayment", desk({100000, 9.5f, 360, 10.5f, 90000}), belowRange, belowRange},
        // Repaid in the first month, 100,791.67 for 90,000 yields 143.9 % a year.
        Verdict{"discount beyond all at once", desk({100000, 9.5f, 360, 150.0f, 90000}), aboveRange, aboveRange},
        Verdict{"at the balance at the coupon", desk({100000, 9.5f, 360, 9.5f, 100000}), everySpeed, everySpeed},
        Verdict{"at the balance at the net rate", desk({100000, 9.5f, 360, 9.0f, 100000}, 9.0f), everySpeed, everySpeed},
        Verdict{"at the balance off the coupon", desk({100000, 9.5f, 360, 9.0f, 100000}), noSpeed, noSpeed},
        Verdict{"premium above the coupon", desk({100000, 9.5f, 360, 10.0f, 105000}), noSpeed, noSpeed},
        Verdict{"discount below the net rate", desk({100000, 9.5f, 360, 8.5f, 95000}, 9.0f), noSpeed, noSpeed}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) if (ch == ' ' || ch == ',') ch = '_';
        return name;
    });

// The desk and the standard ask one question: a premium at a yield above
// its coupon is no-speed in both, with one sentence. The desk's loan over
// 360 months at 9.0 bought at 105 % to yield 12.0; the standard's new 9.0 %
// pool at 105 to yield 12.0 (bond-equivalent), settled on 1999-03-01 with a
// 45-day delay.
TEST(ImpliedSpeed, TheDeskAndTheStandardAgreeOnAPremiumAboveItsCoupon) {
    const ImpliedSpeeds atDesk = impliedSpeeds(desk({100000, 9.0f, 360, 12.0f, 105000}));
    for (const SpeedUnit unit : {SpeedUnit::cpr, SpeedUnit::psa}) {
        const ImpliedSpeed fromDesk = unit == SpeedUnit::cpr ? atDesk.cpr : atDesk.psa;
        const ImpliedSpeed standard = impliedPoolSpeed({1.0, 9.0, 9.0, 360, 0}, {{1999, 3, 1}, 45}, 105.0, 12.0, unit);
        EXPECT_EQ(fromDesk.end, ImpliedSpeedEnd::noSpeed);
        EXPECT_EQ(standard.end, ImpliedSpeedEnd::noSpeed);
        EXPECT_EQ(impliedSpeedMessage(fromDesk), impliedSpeedMessage(standard));
    }
}

// The same loan as the desk's and as a pool whose first flow comes a month
// after settlement (1999-03-01, 31-day delay) is discounted alike: 100,000 at
// 9.0 over 360 months bought at 99 % to yield 30 % (monthly) is a discount
// above the price of all prepaid at once (100.75 / 1.025 = 98.29 %), so
// above-range, in both.
TEST(ImpliedSpeed, TheDeskAndTheStandardAgreeOnADiscountBeyondAllAtOnce) {
    const ImpliedSpeeds atDesk = impliedSpeeds(desk({100000, 9.0f, 360, 30.0f, 99000}));
    for (const SpeedUnit unit : {SpeedUnit::cpr, SpeedUnit::psa}) {
        const ImpliedSpeed fromDesk = unit == SpeedUnit::cpr ? atDesk.cpr : atDesk.psa;
        const ImpliedSpeed standard =
            impliedPoolSpeed({1.0, 9.0, 9.0, 360, 0}, {{1999, 3, 1}, 31}, 99.0, bondEquivalentOf(30.0), unit);
        EXPECT_EQ(fromDesk.end, ImpliedSpeedEnd::aboveRange);
        EXPECT_EQ(standard.end, fromDesk.end);
    }
}

// The desk's PSA runs to the speed that prepays the whole pool in its first
// month, 50,000 / min(age + 1, 30) (it stopped at 5,000): a loan two months
// old priced at 7,500 PSA implies it back.
TEST(ImpliedSpeed, TheDesksPsaRunsToAllInTheFirstMonth) {
    for (const auto& [age, fastest] : {std::pair{0, 50000.0}, std::pair{2, 16666.7}, std::pair{29, 1666.7},
                                       std::pair{200, 1666.7}}) {
        EXPECT_EQ(fastestSpeed(deskPool(desk(workedExample.loan, {}, age)), SpeedUnit::psa), fastest) << "age " << age;
    }
    DeskTerms terms = desk(workedExample.loan, {}, 2);
    terms.loan.pricePaid = roundDecimals(deskFigures(terms, psa(7500)).price, 100.0);
    const ImpliedSpeed found = impliedPsa(terms);
    ASSERT_EQ(found.end, ImpliedSpeedEnd::found) << impliedSpeedMessage(found);
    EXPECT_NEAR(found.speed, 7500.0, 0.1 * 1.0001) << terms;
}

TEST(ImpliedSpeed, RefusesTermsItCannotPrice) {
    DeskTerms unpriced = workedExample;
    unpriced.loan.pricePaid = 0.0;
    EXPECT_THROW(impliedCpr(unpriced), std::invalid_argument);
    EXPECT_THROW(impliedPsa(unpriced), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::engine

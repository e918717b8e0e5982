#include "engine/monthly_schedule.hpp"

#include "desk_fixture.hpp"
#include "engine/cash_flow_schedule.hpp"
#include "engine/desk_figures.hpp"
#include "engine/desk_schedule.hpp"
#include "engine/flow_figures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zembranox::engine {
namespace {

TEST(MonthlySpeed, SmmOfCpr) {
    // 1 - 0.94^(1/12) = 0.0051430..., worked by hand.
    EXPECT_NEAR(smmOfCpr(6.0), 0.005143, 5e-7);
    EXPECT_EQ(smmOfCpr(0.0), 0.0);
    EXPECT_EQ(smmOfCpr(100.0), 1.0);
    // More than the whole balance cannot be prepaid.
    EXPECT_EQ(smmOfCpr(300.0), 1.0);
}

TEST(MonthlySpeed, PsaRamp) {
    // 6 % x PSA/100 x min(t, 30)/30, worked by hand.
    struct Case {
        double psa;
        int age;
        double cpr;
    };
    for (const Case c : {Case{100, 1, 0.2}, Case{100, 5, 1.0}, Case{100, 29, 5.8}, Case{100, 30, 6.0}, Case{100, 31, 6.0},
                         Case{100, 360, 6.0}, Case{150, 15, 4.5}, Case{0, 30, 0.0}, Case{5000, 30, 300.0}}) {
        EXPECT_NEAR(cprOfPsa(c.psa, c.age), c.cpr, 1e-12) << c.psa << " PSA at age " << c.age;
    }
}

// Without prepayment the balance after k months is the ordinary amortisation.
double scheduledBalance(const LoanTerms& loan, int k) {
    const double i = monthlyRate(loan.statedRate);
    const double payment = levelPayment(loan.principalBalance, i, loan.remainingMonths);
    const double growth = std::pow(1.0 + i, static_cast<double>(k));
    return loan.principalBalance * growth - payment * (growth - 1.0) / i;
}

struct SurvivalCase {
    DeskTerms terms;
    Speed speed;
};

void PrintTo(const SurvivalCase& c, std::ostream* out) { *out << c.terms << " at " << c.speed; }

class Survival : public ::testing::TestWithParam<SurvivalCase> {};

// A property of the standard model: re-amortising each month and prepaying a
// share of what is left keeps the balance at the scheduled balance times the
// share of the loans that survive, the product of (1 - SMM) over the months.
TEST_P(Survival, BalanceIsTheScheduledBalanceTimesTheSurvivors) {
    const auto& [terms, speed] = GetParam();
    MonthlySchedule s;
    buildMonthlySchedule(s, terms, speed);
    const int n = static_cast<int>(terms.loan.remainingMonths);
    ASSERT_EQ(s.months, n);
    double survivors = 1.0;
    for (int k = 1; k < n; ++k) {
        const double cprOfMonth = speed.convention == SpeedConvention::psa ? cprOfPsa(speed.value, terms.age + k) : speed.value;
        survivors *= 1.0 - smmOfCpr(cprOfMonth);
        const double expected = scheduledBalance(terms.loan, k) * survivors;
        ASSERT_NEAR(s.balance[k], expected, 1e-9 * terms.loan.principalBalance) << "month " << k;
    }
    EXPECT_EQ(s.balance[n], 0.0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Survival,
                         ::testing::Values(SurvivalCase{workedExample, cpr(6)}, SurvivalCase{workedExample, psa(100)},
                                           SurvivalCase{{workedExample.loan, {}, 12}, psa(100)},
                                           SurvivalCase{{discountLoan.loan, 9.0f, 3}, psa(250)},
                                           SurvivalCase{{{100000, 7.25f, 65, 7.0f, 100000}, {}, 0}, cpr(17.5)}));

TEST(MonthlySchedule, InterestPassedOnIsAtTheNetRate) {
    const DeskTerms terms{workedExample.loan, 9.0f, 0};
    MonthlySchedule s;
    buildMonthlySchedule(s, terms, cpr(6));
    const double net = monthlyRate(9.0f);
    for (int k = 1; k <= s.months; ++k) {
        ASSERT_NEAR(s.flow[k], net * s.balance[k - 1] + (s.balance[k - 1] - s.balance[k]), 1e-9) << "month " << k;
    }
    EXPECT_EQ(s.flow[0], -terms.loan.pricePaid);
}

TEST(MonthlySchedule, HundredCprRepaysEverythingInTheFirstMonth) {
    MonthlySchedule s;
    buildMonthlySchedule(s, workedExample, cpr(100));
    EXPECT_EQ(s.principal[1], workedExample.loan.principalBalance);
    for (int k = 2; k <= s.months; ++k) ASSERT_EQ(s.flow[k], 0.0) << "month " << k;
    // Past the ramp 5,000 PSA is 300 % CPR, taken as 100 %.
    MonthlySchedule ramp;
    buildMonthlySchedule(ramp, {workedExample.loan, {}, 30}, psa(5000));
    EXPECT_EQ(ramp.flow, s.flow);
}

// CPR 0, PSA 0 and an annual rate of 0 are the no-prepayment baseline: the
// level payment every month, the ordinary amortisation, and at the worked
// example's price its yield with no prepayment, 8.90.
TEST(DeskSchedule, ZeroSpeedIsTheNoPrepaymentBaseline) {
    const LoanTerms& loan = workedExample.loan;
    const double payment = levelPayment(loan.principalBalance, monthlyRate(loan.statedRate), loan.remainingMonths);
    for (const Speed speed : {annual(0), cpr(0), psa(0)}) {
        SCOPED_TRACE(::testing::Message() << speed);
        DeskSchedule s;
        buildDeskSchedule(s, workedExample, speed);
        for (int k = 1; k <= s.flows.months; ++k) {
            ASSERT_NEAR(s.flows.flow[k], payment, 1e-9) << "month " << k;
            ASSERT_NEAR(s.flows.balance[k], scheduledBalance(loan, k), 1e-6) << "month " << k;
        }
        for (int year = 1; year <= 25; ++year) {
            EXPECT_NEAR(yearEndBalancePercent(s, workedExample, year),
                        scheduledBalance(loan, 12 * year) / loan.principalBalance * 100.0, 1e-9)
                << "year " << year;
        }
        EXPECT_EQ(scheduleYield(s.flows).yield, 8.90);
    }
}

TEST(DeskSchedule, AnnualFlowsAreTheSearchSchedule) {
    DeskSchedule s;
    buildDeskSchedule(s, workedExample, annual(13.3));
    Schedule program;
    const int count = buildSchedule(program, workedExample.loan, monthlyRate(9.5f), 13.3f);
    ASSERT_EQ(s.flows.months + 1, count);
    for (int k = 0; k < count; ++k) ASSERT_EQ(s.flows.flow[k], program.irrFlows[k]) << "flow " << k;
    // The principal of each month and the balance carried from it.
    double repaid = 0.0;
    for (int k = 1; k < count; ++k) repaid += s.flows.principal[k];
    EXPECT_NEAR(repaid, workedExample.loan.principalBalance, 1e-6);
    for (int year = 1; year <= 25; ++year) {
        EXPECT_NEAR(s.flows.balance[12 * year], program.monthEndBalance[12 * year], 1e-6) << "year " << year;
    }
}

struct Refusal {
    const char* what;
    DeskTerms terms;
    Speed speed;
    const char* message;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.what; }

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, WithItsSentence) {
    const Refusal& r = GetParam();
    const std::string_view termsProblem = deskTermsProblem(r.terms);
    EXPECT_EQ(termsProblem.empty() ? speedProblem(r.speed) : termsProblem, r.message);
    try {
        deskFigures(r.terms, r.speed);
        ADD_FAILURE() << "figures given";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string_view(e.what()), r.message);
    }
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
const LoanTerms good = workedExample.loan;

INSTANTIATE_TEST_SUITE_P(
    Terms, Refused,
    ::testing::Values(
        Refusal{"principal 0", desk({0, 9.5f, 300, 8.37f, 105000}), cpr(6), "principal balance must be above 0"},
        Refusal{"stated rate 0", desk({100000, 0, 300, 8.37f, 105000}), cpr(6), "stated rate must be above 0"},
        Refusal{"stated rate not a number", desk({100000, nan, 300, 8.37f, 105000}), cpr(6), "stated rate must be above 0"},
        Refusal{"361 months", desk({100000, 9.5f, 361, 8.37f, 105000}), cpr(6),
                "remaining life must be a whole number of months from 1 to 360"},
        Refusal{"part month", desk({100000, 9.5f, 60.5f, 8.37f, 105000}), cpr(6),
                "remaining life must be a whole number of months from 1 to 360"},
        Refusal{"yield -1200", desk({100000, 9.5f, 300, -1200, 105000}), cpr(6), "required yield must be above -1200 % a year"},
        Refusal{"net rate below 0", {good, -0.5f, 0}, cpr(6), "net rate must be 0 or above"},
        Refusal{"age below 0", {good, {}, -1}, psa(100), "age must be 0 or more months"},
        Refusal{"price 0", desk({100000, 9.5f, 300, 8.37f, 0}), cpr(6), "price paid must be above 0"},
        Refusal{"annual above 100", desk(good), annual(100.1), "annual prepayment must be 0 to 100 %"},
        Refusal{"CPR below 0", desk(good), cpr(-1), "CPR must be 0 to 100 %"},
        Refusal{"CPR not a number", desk(good), cpr(std::numeric_limits<double>::quiet_NaN()), "CPR must be 0 to 100 %"},
        Refusal{"PSA below 0", desk(good), psa(-1), "PSA must be 0 or above"},
        Refusal{"PSA infinite", desk(good), psa(std::numeric_limits<double>::infinity()), "PSA must be 0 or above"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });

TEST(MonthlySchedule, RefusesTheAnnualConventionButNotAPriceOfZero) {
    MonthlySchedule s;
    EXPECT_THROW(buildMonthlySchedule(s, workedExample, annual(10)), std::invalid_argument);
    // The price is only stored: the price/yield table reads none.
    DeskTerms unpriced = workedExample;
    unpriced.loan.pricePaid = 0.0;
    EXPECT_NO_THROW(buildMonthlySchedule(s, unpriced, cpr(6)));
}

}  // namespace
}  // namespace zembranox::engine

#include "engine/annual/cash_flow_schedule.hpp"

#include "support/print_terms.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace zembranox::engine {
namespace {

using engine::LoanTerms;

double cents(double x) { return std::floor(x * 100.0 + 0.5) / 100.0; }

LoanTerms loanOf(float months) { return {100000, 9.5f, months, 8.37f, 105000}; }

TEST(CashFlowSchedule, MonthlyRateIsASingleQuotientWidened) {
    EXPECT_EQ(monthlyRate(9.5f), 0.007916666567325592);
    EXPECT_EQ(monthlyRate(10.125f), 0.008437500335276127);
}

// 840.85 and 873.70: the payments of the worked examples in docs/program.md.
TEST(CashFlowSchedule, LevelPaymentRoundsToTheCent) {
    const double i = monthlyRate(9.5f);
    EXPECT_EQ(cents(levelPayment(100000, i, 360)), 840.85);
    EXPECT_EQ(cents(levelPayment(100000, i, 300)), 873.70);
}

// Every entry starts at a sentinel, so an entry a build should leave alone shows.
constexpr double untouched = -7.0;

Schedule sentinelSchedule() {
    Schedule s;
    s.monthFlow.fill(untouched);
    s.monthEndBalance.fill(untouched);
    s.irrFlows.fill(untouched);
    return s;
}

struct ShapeCase {
    float months;
    float trial;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.months << " months, trial " << c.trial; }

std::string shapeName(const ::testing::TestParamInfo<ShapeCase>& info) {
    const int tenths = static_cast<int>(info.param.trial * 10.0f + 0.5f);
    return std::to_string(static_cast<int>(info.param.months)) + "_months_trial_" + std::to_string(tenths) + "_tenths";
}

class ScheduleShape : public ::testing::TestWithParam<ShapeCase> {};
class LeftOverMonths : public ::testing::TestWithParam<ShapeCase> {};

// What holds for every life and trial: the entries written, the flows handed on.
TEST_P(ScheduleShape, WritesOnlyItsEntries) {
    const auto [months, trial] = GetParam();
    const LoanTerms terms = loanOf(months);
    const int n = static_cast<int>(months);
    const int years = n / 12;
    Schedule s = sentinelSchedule();
    ASSERT_EQ(buildSchedule(s, terms, monthlyRate(terms.statedRate), trial), n + 1);
    SCOPED_TRACE(::testing::Message() << terms << " trial " << trial);

    EXPECT_EQ(s.monthFlow[0], untouched);
    EXPECT_EQ(s.irrFlows[0], -terms.pricePaid);
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(s.irrFlows[k], s.monthFlow[k]) << "month " << k;
        const bool written = k % 12 == 0 || k > 12 * years;
        EXPECT_EQ(s.monthEndBalance[k] != untouched, written) << "month " << k;
    }
    for (int k = n + 1; k <= 360; ++k) EXPECT_EQ(s.monthFlow[k], untouched) << "month " << k;
    for (int k = n + 1; k <= 361; ++k) EXPECT_EQ(s.irrFlows[k], untouched) << "month " << k;
    EXPECT_EQ(s.monthEndBalance[n], 0.0);
}

// The left-over months pay one cent-rounded amount; the last clears the balance.
TEST_P(LeftOverMonths, EndWithTheBalanceAndInterest) {
    const auto [months, trial] = GetParam();
    const LoanTerms terms = loanOf(months);
    const int n = static_cast<int>(months);
    const int first = 12 * (n / 12) + 1;
    const double i = monthlyRate(terms.statedRate);
    Schedule s;
    buildSchedule(s, terms, i, trial);
    SCOPED_TRACE(::testing::Message() << terms << " trial " << trial);

    for (int k = first; k < n; ++k) {
        EXPECT_EQ(s.monthFlow[k], s.monthFlow[first]) << "month " << k;
        EXPECT_EQ(s.monthFlow[k], cents(s.monthFlow[k])) << "month " << k;
    }
    EXPECT_EQ(s.monthFlow[n], s.monthEndBalance[n - 1] * (i + 1.0));
}

INSTANTIATE_TEST_SUITE_P(Lives, ScheduleShape,
                         ::testing::Values(ShapeCase{360, 0}, ShapeCase{360, 100}, ShapeCase{61, 0},
                                           ShapeCase{61, 100}, ShapeCase{65, 0}, ShapeCase{65, 16.3f}),
                         shapeName);
// 61 months: one left-over month, whose flow is the fifth year's closing balance
// plus a month's interest. 65 months: four equal cent-rounded payments first.
INSTANTIATE_TEST_SUITE_P(Lives, LeftOverMonths,
                         ::testing::Values(ShapeCase{61, 0}, ShapeCase{61, 10}, ShapeCase{65, 0},
                                           ShapeCase{65, 16.3f}),
                         shapeName);

TEST(CashFlowSchedule, NoPrepaymentFollowsTheOrdinaryAmortisation) {
    const LoanTerms terms = loanOf(360);
    const double i = monthlyRate(terms.statedRate);
    const double payment = levelPayment(terms.principalBalance, i, 360);
    Schedule s;
    buildSchedule(s, terms, i, 0.0f);
    for (int y = 1; y < 30; ++y) {
        const double growth = std::pow(1.0 + i, 12.0 * y);
        const double expected = terms.principalBalance * growth - payment * (growth - 1.0) / i;
        EXPECT_NEAR(s.monthEndBalance[12 * y], expected, 1e-6) << "year " << y;
        EXPECT_NEAR(s.monthFlow[12 * y - 11], payment, 1e-9) << "year " << y;
    }
    // The last flow is the last payment plus the prepayment of practically nothing.
    EXPECT_NEAR(s.monthFlow[360], payment, 1e-9);
}

TEST(CashFlowSchedule, FullPrepaymentEndsTheLoanInYearOne) {
    const LoanTerms terms = loanOf(360);
    Schedule s;
    buildSchedule(s, terms, monthlyRate(terms.statedRate), 100.0f);
    EXPECT_EQ(s.monthEndBalance[12], 0.0);
    EXPECT_GT(s.monthFlow[12], 90000.0);
    for (int k = 13; k <= 360; ++k) ASSERT_EQ(s.monthFlow[k], 0.0) << "month " << k;
}

TEST(CashFlowSchedule, TrialShareIsASingleQuotient) {
    // 16.3 / 100 in single precision is 0.1629999876022339, not 0.163.
    const LoanTerms terms = loanOf(360);
    Schedule s;
    buildSchedule(s, terms, monthlyRate(terms.statedRate), 16.3f);
    const double prepayment = s.monthFlow[12] - s.monthFlow[11];
    const double balanceBefore = s.monthEndBalance[12] + prepayment;
    EXPECT_NEAR(prepayment / balanceBefore, 0.1629999876022339, 1e-12);
}

TEST(CashFlowSchedule, RefusesALifeTheArraysCannotHold) {
    Schedule s;
    for (float months : {0.0f, 361.0f, 60.5f, -12.0f}) {
        EXPECT_THROW(buildSchedule(s, loanOf(months), 0.01, 10.0f), std::out_of_range) << months;
    }
}

}  // namespace
}  // namespace zembranox::engine

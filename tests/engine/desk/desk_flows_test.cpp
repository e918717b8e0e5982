#include "engine/desk/desk_flows.hpp"

#include "desk_fixture.hpp"
#include "engine/annual/cash_flow_schedule.hpp"
#include "engine/annual/rounding.hpp"
#include "engine/annual/yield_at_price.hpp"
#include "engine/conventions/prepayment_rates.hpp"
#include "engine/desk/desk_figures.hpp"
#include "engine/flows/pass_through.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zembranox::engine {
namespace {

double cents(double x) { return roundDecimals(x, 100.0); }

DeskFlows flowsOf(const DeskTerms& terms, const Speed& speed) {
    DeskFlows desk;
    buildDeskFlows(desk, terms, speed);
    return desk;
}

// The monthly model's flows month by month, as the reference computation
// works them with its own level payment and SMM (tests/reference/desk_figures.py):
// the balance at the end of some months and their flows, to the cent.
struct WorkedFlows {
    const char* what;
    DeskTerms terms;
    Speed speed;
    std::map<int, std::pair<double, double>> months;  // balance, flow
};

void PrintTo(const WorkedFlows& c, std::ostream* out) { *out << c.what; }

class MonthlyModel : public ::testing::TestWithParam<WorkedFlows> {};

TEST_P(MonthlyModel, FlowsAreTheReferenceComputations) {
    const WorkedFlows& c = GetParam();
    const DeskFlows desk = flowsOf(c.terms, c.speed);
    ASSERT_EQ(desk.flows.count(), static_cast<int>(c.terms.loan.remainingMonths));
    for (const auto& [month, figures] : c.months) {
        EXPECT_EQ(cents(desk.flows.month(month).balance), figures.first) << "balance, month " << month;
        EXPECT_EQ(cents(desk.flows.month(month).cashFlow), figures.second) << "flow, month " << month;
    }
    EXPECT_EQ(desk.flows.month(desk.flows.count()).balance, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, MonthlyModel,
    ::testing::Values(
        WorkedFlows{"6 CPR", workedExample, cpr(6),
                    {{1, {99404.09, 1387.58}}, {12, {93033.33, 1306.47}}, {60, {68789.62, 1000.14}},
                     {299, {185.51, 188.91}}}},
        WorkedFlows{"100 PSA, age 12", desk(workedExample.loan, {}, 12), psa(100),
                    {{1, {99698.86, 1092.81}}, {12, {95307.23, 1236.29}}, {60, {70657.90, 1027.30}},
                     {299, {190.55, 194.04}}}},
        WorkedFlows{"250 PSA, net 9, age 3", desk(discountLoan.loan, 9.0f, 3), psa(250),
                    {{1, {99782.68, 967.32}}, {12, {94647.10, 1383.19}}, {60, {50300.58, 1110.07}},
                     {359, {7.60, 7.86}}}},
        WorkedFlows{"17.5 CPR over 65 months", desk({100000, 7.25f, 65, 7.0f, 100000}), cpr(17.5),
                    {{1, {97169.05, 3435.12}}, {12, {69596.05, 2688.05}}, {60, {3499.87, 780.79}},
                     {64, {664.43, 689.98}}}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(DeskFlows, InterestPassedOnIsAtTheNetRate) {
    const DeskTerms terms{workedExample.loan, 9.0f, 0};
    const CashFlows flows = flowsOf(terms, cpr(6)).flows;
    const double net = monthlyRate(9.0f);
    for (int k = 1; k <= flows.count(); ++k) {
        const double before = flows.balanceBefore(k);
        ASSERT_NEAR(flows.month(k).cashFlow, net * before + (before - flows.month(k).balance), 1e-9) << "month " << k;
    }
}

// 100 CPR prepays everything in the first month; so does 5,000 PSA past the
// ramp, the ramp capped at 100 CPR (the desk's own ramp ran to 300).
TEST(DeskFlows, HundredCprRepaysEverythingInTheFirstMonth) {
    const CashFlows all = flowsOf(workedExample, cpr(100)).flows;
    EXPECT_EQ(all.month(1).principal, workedExample.loan.principalBalance);
    for (int k = 2; k <= all.count(); ++k) ASSERT_EQ(all.month(k).cashFlow, 0.0) << "month " << k;
    const CashFlows ramp = flowsOf({workedExample.loan, {}, 30}, psa(5000)).flows;
    for (int k = 1; k <= all.count(); ++k) ASSERT_EQ(ramp.month(k).cashFlow, all.month(k).cashFlow) << "month " << k;
}

// The ramp's end is the market's: at 5,000 PSA MONTH 30 prepays all that is
// left (100 CPR), and 150 PSA in MONTH 17 is the market's 0.435271 SMM
// (5.1 CPR), in the desk's flows as in the standard's pass-through, to the bit.
TEST(DeskFlows, TheRampIsTheStandardsRamp) {
    const struct {
        double psa;
        int age;  // its first month is MONTH age + 1
        double smmPercent;
    } cases[] = {{5000, 29, 100.0}, {150, 16, 0.435271}};
    for (const auto& c : cases) {
        const DeskTerms terms = desk(workedExample.loan, 9.0f, c.age);
        const CashFlowMonth first = flowsOf(terms, psa(c.psa)).flows.month(1);
        const double left = workedExample.loan.principalBalance - first.scheduled;
        EXPECT_EQ(roundDecimals(100.0 * first.prepaid / left, 1e6), c.smmPercent) << c.psa << " PSA";
        CashFlows standard;
        passThroughFlows(standard, deskPool(terms), deskCoupons(terms), *speedModel(psa(c.psa)));
        EXPECT_EQ(first.prepaid, standard.month(1).prepaid) << c.psa << " PSA";
        EXPECT_EQ(first.balance, standard.month(1).balance) << c.psa << " PSA";
    }
    EXPECT_EQ(psaCpr(5000, rampEndMonth), 100.0);
}

// Without prepayment the balance after k months is the ordinary amortisation
// B (1 + i)^k - P ((1 + i)^k - 1) / i (a closed form).
double amortisedBalance(const LoanTerms& loan, int k) {
    const double i = monthlyRate(loan.statedRate);
    const double payment = levelPayment(loan.principalBalance, i, loan.remainingMonths);
    const double growth = std::pow(1.0 + i, static_cast<double>(k));
    return loan.principalBalance * growth - payment * (growth - 1.0) / i;
}

// CPR 0, PSA 0 and an annual rate of 0 are the no-prepayment baseline: the
// level payment every month, the ordinary amortisation, and at the worked
// example's price its yield with no prepayment, 8.90.
TEST(DeskFlows, ZeroSpeedIsTheNoPrepaymentBaseline) {
    const LoanTerms& loan = workedExample.loan;
    const double payment = levelPayment(loan.principalBalance, monthlyRate(loan.statedRate), loan.remainingMonths);
    for (const Speed& speed : {annual(0), cpr(0), psa(0)}) {
        SCOPED_TRACE(::testing::Message() << speed);
        const DeskFlows desk = flowsOf(workedExample, speed);
        for (int k = 1; k <= desk.flows.count(); ++k) {
            ASSERT_NEAR(desk.flows.month(k).cashFlow, payment, 1e-9) << "month " << k;
            ASSERT_NEAR(desk.flows.month(k).balance, amortisedBalance(loan, k), 1e-6) << "month " << k;
        }
        for (int year = 1; year <= 25; ++year) {
            EXPECT_NEAR(yearEndBalancePercent(desk, workedExample, year),
                        amortisedBalance(loan, 12 * year) / loan.principalBalance * 100.0, 1e-9)
                << "year " << year;
        }
        const std::vector<double> bought = irrFlows(desk.flows, loan.pricePaid);
        EXPECT_EQ(yieldAtPrice(bought.data(), static_cast<int>(bought.size())).yield, 8.90);
    }
}

TEST(DeskFlows, AnnualFlowsAreTheSearchSchedule) {
    const DeskFlows desk = flowsOf(workedExample, annual(13.3));
    Schedule program;
    const int count = buildSchedule(program, workedExample.loan, monthlyRate(9.5f), 13.3f);
    ASSERT_EQ(desk.flows.count() + 1, count);
    EXPECT_EQ(irrFlows(desk.flows, workedExample.loan.pricePaid),
              std::vector<double>(program.irrFlows.begin(), program.irrFlows.begin() + count));
    // The principal of each month and the balance carried from it.
    double repaid = 0.0;
    for (const CashFlowMonth& m : desk.flows.months) repaid += m.principal;
    EXPECT_NEAR(repaid, workedExample.loan.principalBalance, 1e-6);
    for (int year = 1; year <= 25; ++year) {
        EXPECT_NEAR(desk.flows.month(12 * year).balance, program.monthEndBalance[12 * year], 1e-6) << "year " << year;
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

// The sentences of the stated rate, the net rate and the age are the new
// engine's, which bounds the rates above too (100 %, the stated rate).
INSTANTIATE_TEST_SUITE_P(
    Terms, Refused,
    ::testing::Values(
        Refusal{"principal 0", desk({0, 9.5f, 300, 8.37f, 105000}), cpr(6), "principal balance must be above 0"},
        Refusal{"stated rate 0", desk({100000, 0, 300, 8.37f, 105000}), cpr(6),
                "stated rate must be above 0 and at most 100"},
        Refusal{"stated rate not a number", desk({100000, nan, 300, 8.37f, 105000}), cpr(6),
                "stated rate must be above 0 and at most 100"},
        Refusal{"stated rate above 100", desk({100000, 100.5f, 300, 8.37f, 105000}), cpr(6),
                "stated rate must be above 0 and at most 100"},
        Refusal{"361 months", desk({100000, 9.5f, 361, 8.37f, 105000}), cpr(6),
                "remaining life must be a whole number of months from 1 to 360"},
        Refusal{"part month", desk({100000, 9.5f, 60.5f, 8.37f, 105000}), cpr(6),
                "remaining life must be a whole number of months from 1 to 360"},
        Refusal{"yield -1200", desk({100000, 9.5f, 300, -1200, 105000}), cpr(6), "required yield must be above -1200 % a year"},
        Refusal{"net rate below 0", {good, -0.5f, 0}, cpr(6), "net rate must be 0 to the stated rate"},
        Refusal{"net rate above the stated rate", {good, 9.75f, 0}, cpr(6), "net rate must be 0 to the stated rate"},
        Refusal{"age below 0", {good, {}, -1}, psa(100), "age must be 0 or more months"},
        Refusal{"price 0", desk({100000, 9.5f, 300, 8.37f, 0}), cpr(6), "price paid must be above 0"},
        Refusal{"annual above 100", desk(good), annual(100.1), "annual prepayment must be 0 to 100 %"},
        Refusal{"CPR below 0", desk(good), cpr(-1), "CPR must be 0 to 100 %"},
        Refusal{"CPR not a number", desk(good), cpr(std::numeric_limits<double>::quiet_NaN()), "CPR must be 0 to 100 %"},
        Refusal{"PSA below 0", desk(good), psa(-1), "PSA must be 0 or above"},
        Refusal{"PSA infinite", desk(good), psa(std::numeric_limits<double>::infinity()), "PSA must be 0 or above"},
        Refusal{"empty vector", desk(good), {SpeedUnit::smmVector, 0, {}}, "a monthly speed needs at least one SMM"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });

// The price is only stored: the price/yield table reads none.
TEST(DeskFlows, BuildWithoutAPricePaid) {
    DeskTerms unpriced = workedExample;
    unpriced.loan.pricePaid = 0.0;
    DeskFlows desk;
    for (const Speed& speed : {annual(10), cpr(6), psa(150), Speed{SpeedUnit::smmVector, 0, {0.5, 1.0}}}) {
        EXPECT_NO_THROW(buildDeskFlows(desk, unpriced, speed)) << speed;
        EXPECT_EQ(desk.flows.count(), 300) << speed;
    }
}

}  // namespace
}  // namespace zembranox::engine

#include "engine/default_flows.hpp"

#include "engine/monthly_rates.hpp"
#include "engine/rounding.hpp"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace zembranox::engine {
namespace {

// The market's two examples: 100,000,000 of new 8 % 30-year loans, 12
// months to liquidation, 20 % severity, principal and interest advanced;
// A at 1 % SMM and 1 % MDR, B at 150 PSA and 100 SDA.
DefaultTerms example(PrepayAssumption prepay, DefaultAssumption defaults) {
    return {100'000'000, 8.0, 8.0, 360, 0, prepay, defaults, 12, 20.0, true};
}
const DefaultTerms exampleA = example({PrepayModel::smm, 1.0}, {DefaultModel::mdr, 1.0});
const DefaultTerms exampleB = example({PrepayModel::psa, 150.0}, {DefaultModel::sda, 100.0});

struct FlowRun {
    std::vector<DefaultFlowMonth> rows = std::vector<DefaultFlowMonth>(maxDefaultFlowMonths);
    DefaultFlowTotals totals;
    explicit FlowRun(const DefaultTerms& terms) : totals(defaultFlows(terms, rows)) {}
};

double cents(double x) { return roundDecimals(x, 100.0); }

// Month 1 worked by hand: the scheduled balance keeps 0.999329021 of a
// dollar (8 %, 360 months), so 0.000670979 amortises.
struct MonthOne {
    const char* name;
    DefaultTerms terms;
    double newDefaults, expectedAmortization, actualAmortization, prepayment, amortizationFromDefaults,
        performingBalance, interestLost;
};

void PrintTo(const MonthOne& c, std::ostream* out) { *out << c.name; }

class DefaultMonthOne : public ::testing::TestWithParam<MonthOne> {};

TEST_P(DefaultMonthOne, DefaultsFirstThenAmortisationThenPrepayment) {
    const MonthOne& c = GetParam();
    const FlowRun run(c.terms);
    const DefaultFlowMonth& m = run.rows[0];
    EXPECT_EQ(cents(m.newDefaults), c.newDefaults);
    EXPECT_EQ(cents(m.expectedAmortization), c.expectedAmortization);
    EXPECT_EQ(cents(m.actualAmortization), c.actualAmortization);
    EXPECT_EQ(cents(m.voluntaryPrepayment), c.prepayment);
    EXPECT_EQ(cents(m.amortizationFromDefaults), c.amortizationFromDefaults);
    EXPECT_EQ(cents(m.performingBalance), c.performingBalance);
    EXPECT_EQ(cents(m.interestLost), c.interestLost);
    EXPECT_EQ(m.loss, 0.0);  // nothing is liquidated before month 13
}

// A: 1 % of 100,000,000 defaults; 99,000,000 amortise 66,426.93; 1 % of
// 100,000,000 x 0.999329021 prepays. The printed table gives A's month-1
// performing balance as 97,934,244. B: 100 SDA in month 1 is 0.02 CDR,
// 150 PSA is 0.3 CPR, each turned into a monthly rate.
INSTANTIATE_TEST_SUITE_P(
    Examples, DefaultMonthOne,
    ::testing::Values(MonthOne{"A", exampleA, 1'000'000.00, 67'097.91, 66'426.93, 999'329.02, 670.98, 97'934'244.05,
                               6'666.67},
                      MonthOne{"B", exampleB, 1'666.82, 67'097.91, 67'096.79, 25'017.64, 1.12, 99'906'218.75, 11.11}));

// Lifetime totals from a reference computation of the same formulas (an
// independent script, double precision); B's defaults are the 2.78 % the
// market's matrix prints at 150 PSA and 100 SDA.
TEST(DefaultFlows, LifetimeTotalsOfTheExamples) {
    const FlowRun a(exampleA);
    EXPECT_EQ(roundDecimals(a.totals.newDefaults, 1.0), 47'576'640.0);
    EXPECT_EQ(roundDecimals(a.totals.loss, 1.0), 9'515'314.0);
    EXPECT_EQ(roundDecimals(a.totals.recovery, 1.0), 37'446'547.0);
    EXPECT_EQ(roundDecimals(a.totals.voluntaryPrepayment, 1.0), 47'527'662.0);
    EXPECT_EQ(roundDecimals(a.totals.interestLost, 1.0), 4'096'993.0);
    const FlowRun b(exampleB);
    EXPECT_EQ(roundDecimals(b.totals.newDefaults, 1.0), 2'776'019.0);
    EXPECT_EQ(roundDecimals(b.totals.loss, 1.0), 555'201.0);
    EXPECT_EQ(roundDecimals(b.totals.cumulativeDefaultRate, 100.0), 2.78);
    // Nothing defaults in the last 12 months: there would be no time to liquidate.
    for (int i = 349; i <= 360; ++i) EXPECT_EQ(b.rows[i - 1].newDefaults, 0.0) << "month " << i;
    EXPECT_GT(b.rows[347].newDefaults, 0.0);
    EXPECT_EQ(b.totals.months, 360);
}

// The market's matrix of cumulative defaults, percent of the original
// balance, for the 8 % 30-year pool with 12 months' lag.
struct MatrixRow {
    double psa;
    std::array<double, 6> cumulative;  // at 50, 100, 150, 200, 250, 300 SDA
};

class CumulativeDefaults : public ::testing::TestWithParam<MatrixRow> {};

TEST_P(CumulativeDefaults, MatchThePrintedMatrix) {
    const MatrixRow& row = GetParam();
    const std::array sda{50.0, 100.0, 150.0, 200.0, 250.0, 300.0};
    for (std::size_t i = 0; i < sda.size(); ++i) {
        const FlowRun run(example({PrepayModel::psa, row.psa}, {DefaultModel::sda, sda[i]}));
        EXPECT_EQ(roundDecimals(run.totals.cumulativeDefaultRate, 100.0), row.cumulative[i])
            << row.psa << " PSA, " << sda[i] << " SDA";
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, CumulativeDefaults,
                         ::testing::Values(MatrixRow{100, {1.56, 3.09, 4.59, 6.08, 7.53, 8.97}},
                                           MatrixRow{150, {1.40, 2.78, 4.13, 5.47, 6.79, 8.08}},
                                           MatrixRow{200, {1.26, 2.51, 3.74, 4.95, 6.14, 7.32}},
                                           MatrixRow{300, {1.05, 2.08, 3.10, 4.11, 5.10, 6.08}}));

// Every dollar of the starting balance is paid to the investor or lost,
// advanced or not; advanced, the investor gets the expected figures.
TEST(DefaultFlows, EveryDollarPaidOrLost) {
    for (const bool advanced : {true, false}) {
        DefaultTerms terms = exampleA;
        terms.netCoupon = 7.5;
        terms.advanced = advanced;
        const FlowRun run(terms);
        SCOPED_TRACE(advanced ? "advanced" : "not advanced");
        // The sum of 360 months' figures, each exact to a few units in the last place.
        EXPECT_NEAR(run.totals.principalPaid + run.totals.loss, terms.balance, 1e-5);
        EXPECT_NEAR(run.rows[359].performingBalance, 0.0, 1e-6);
        EXPECT_NEAR(run.rows[359].foreclosure, 0.0, 1e-6);
        if (advanced) {
            EXPECT_NEAR(run.totals.actualAmortization + run.totals.amortizationFromDefaults,
                        run.totals.expectedAmortization, 1e-5);
        } else {
            EXPECT_EQ(run.totals.amortizationFromDefaults, 0.0);
            // The loss is the severity of every defaulted dollar.
            EXPECT_NEAR(run.totals.loss, 0.2 * run.totals.newDefaults, 1e-5);
        }
        const DefaultFlowMonth& m = run.rows[20];
        EXPECT_EQ(m.interestPaid, advanced ? m.expectedInterest : m.actualInterest);
        EXPECT_EQ(m.cashFlow, m.principalPaid + m.interestPaid);
    }
}

// With every loan defaulting in month 1 none is left to prepay, even at 100 SMM.
TEST(DefaultFlows, DefaultsComeBeforePrepayments) {
    DefaultTerms terms = exampleA;
    terms.prepay = {PrepayModel::smm, 100.0};
    terms.defaults = {DefaultModel::mdr, 100.0};
    const FlowRun run(terms);
    EXPECT_EQ(run.rows[0].newDefaults, terms.balance);
    EXPECT_EQ(run.rows[0].voluntaryPrepayment, 0.0);
    EXPECT_EQ(run.rows[0].performingBalance, 0.0);
    // The foreclosed loans amortise, advanced, until their liquidation in month 13.
    EXPECT_EQ(run.totals.months, 13);
    EXPECT_NEAR(run.rows[12].liquidatedBalance, run.rows[11].foreclosure, 1e-6);
    EXPECT_EQ(run.totals.cumulativeDefaultRate, 100.0);
}

// A seasoned pool reads the curve and the ramp at its loans' age.
TEST(DefaultFlows, SeasonedPoolReadsTheCurveAtItsAge) {
    DefaultTerms terms = exampleB;
    terms.loanAge = 29;
    terms.remainingTerm = 331;
    EXPECT_EQ(roundDecimals(annualFromMonthly(defaultMdr(terms, 1)), 1e10), 0.6);
}

struct Refused {
    const char* what;
    DefaultTerms terms;
};

void PrintTo(const Refused& r, std::ostream* out) { *out << r.what; }

class DefaultRefusal : public ::testing::TestWithParam<Refused> {};

TEST_P(DefaultRefusal, SaysWhyAndComputesNothing) {
    const DefaultTerms& terms = GetParam().terms;
    EXPECT_FALSE(defaultTermsProblem(terms).empty());
    std::array<DefaultFlowMonth, 1> rows{};
    EXPECT_THROW(defaultFlows(terms, rows), std::invalid_argument);
}

DefaultTerms with(void (*change)(DefaultTerms&)) {
    DefaultTerms terms = exampleB;
    change(terms);
    return terms;
}

INSTANTIATE_TEST_SUITE_P(
    Terms, DefaultRefusal,
    ::testing::Values(Refused{"no balance", with([](DefaultTerms& t) { t.balance = 0; })},
                      Refused{"net above gross", with([](DefaultTerms& t) { t.netCoupon = 8.5; })},
                      Refused{"no WAM", with([](DefaultTerms& t) { t.remainingTerm = 0; })},
                      Refused{"negative age", with([](DefaultTerms& t) { t.loanAge = -1; })},
                      Refused{"negative lag", with([](DefaultTerms& t) { t.liquidationLag = -1; })},
                      Refused{"severity above 100", with([](DefaultTerms& t) { t.severity = 120; })},
                      Refused{"CPR above 100", with([](DefaultTerms& t) { t.prepay = {PrepayModel::cpr, 101}; })},
                      Refused{"negative SDA", with([](DefaultTerms& t) { t.defaults = {DefaultModel::sda, -5}; })}));

TEST(DefaultFlows, TooFewRowsForTheWamIsRefused) {
    std::array<DefaultFlowMonth, 359> rows{};
    EXPECT_THROW(defaultFlows(exampleB, rows), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::engine

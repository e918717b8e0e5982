#include "engine/flows/default_flows.hpp"

#include "engine/common/printed.hpp"
#include "engine/conventions/prepayment_rates.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>
#include <stdexcept>
#include <vector>

namespace zembranox::engine {
namespace {

// The market's two examples: 100,000,000 of new 8 % 30-year loans, 12
// months to liquidation, 20 % severity, principal and interest advanced;
// A at 1 % SMM and 1 % MDR, B at 150 PSA and 100 SDA.
DefaultTerms example(DefaultRate defaults) { return {{100'000'000, 8.0, 8.0, 360, 0}, defaults, 12, 20.0, true}; }
const DefaultTerms exampleA = example({DefaultUnit::mdr, 1.0});
const DefaultTerms exampleB = example({DefaultUnit::sda, 100.0});
const Speed smm1{SpeedUnit::smm, 1.0, {}};
const Speed psa150{SpeedUnit::psa, 150.0, {}};

struct FlowRun {
    DefaultRun run;
    FlowRun(const DefaultTerms& terms, const Speed& prepay) { defaultFlows(run, terms, *speedModel(prepay)); }
    const std::vector<DefaultFlowMonth>& rows() const { return run.months; }
    const DefaultFlowTotals& totals() const { return run.totals; }
};

double cents(double x) { return printed(x, 2); }

// Month 1 worked by hand: the scheduled balance keeps 0.999329021 of a
// dollar (8 %, 360 months), so 0.000670979 amortises.
struct MonthOne {
    const char* name;
    DefaultTerms terms;
    Speed prepay;
    double newDefaults, expectedAmortization, actualAmortization, prepayment, amortizationFromDefaults,
        performingBalance, interestLost;
};

void PrintTo(const MonthOne& c, std::ostream* out) { *out << c.name; }

class DefaultMonthOne : public ::testing::TestWithParam<MonthOne> {};

TEST_P(DefaultMonthOne, DefaultsFirstThenAmortisationThenPrepayment) {
    const MonthOne& c = GetParam();
    const FlowRun run(c.terms, c.prepay);
    const DefaultFlowMonth& m = run.rows()[0];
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
    ::testing::Values(MonthOne{"A", exampleA, smm1, 1'000'000.00, 67'097.91, 66'426.93, 999'329.02, 670.98, 97'934'244.05,
                               6'666.67},
                      MonthOne{"B", exampleB, psa150, 1'666.82, 67'097.91, 67'096.79, 25'017.64, 1.12, 99'906'218.75, 11.11}));

// Lifetime totals from a reference computation of the same formulas (an
// independent script, double precision); B's defaults are the 2.78 % the
// market's matrix prints at 150 PSA and 100 SDA.
TEST(DefaultFlows, LifetimeTotalsOfTheExamples) {
    const FlowRun a(exampleA, smm1);
    EXPECT_EQ(printed(a.totals().newDefaults, 0), 47'576'640.0);
    EXPECT_EQ(printed(a.totals().loss, 0), 9'515'314.0);
    EXPECT_EQ(printed(a.totals().recovery, 0), 37'446'547.0);
    EXPECT_EQ(printed(a.totals().voluntaryPrepayment, 0), 47'527'662.0);
    EXPECT_EQ(printed(a.totals().interestLost, 0), 4'096'993.0);
    const FlowRun b(exampleB, psa150);
    EXPECT_EQ(printed(b.totals().newDefaults, 0), 2'776'019.0);
    EXPECT_EQ(printed(b.totals().loss, 0), 555'201.0);
    EXPECT_EQ(printed(b.totals().cumulativeDefaultRate, 2), 2.78);
    // Nothing defaults in the last 12 months: there would be no time to liquidate.
    for (int i = 349; i <= 360; ++i) EXPECT_EQ(b.rows()[i - 1].newDefaults, 0.0) << "month " << i;
    EXPECT_GT(b.rows()[347].newDefaults, 0.0);
    EXPECT_EQ(b.totals().months, 360);
    ASSERT_EQ(b.rows().size(), 360u);
    ASSERT_EQ(b.run.holder.count(), 360);
}

// A prepayment written as a vector of SMMs runs: one SMM of 1 % is example
// A to the bit, and a first month at 0.5 % prepays half of A's month 1,
// 0.5 % of 100,000,000 x 0.999329021 = 499,664.51 (worked by hand).
TEST(DefaultFlows, APrepaymentVectorRuns) {
    const FlowRun constant(exampleA, smm1);
    const FlowRun vector(exampleA, {SpeedUnit::smmVector, 0.0, {1.0}});
    EXPECT_EQ(vector.totals().newDefaults, constant.totals().newDefaults);
    EXPECT_EQ(vector.totals().voluntaryPrepayment, constant.totals().voluntaryPrepayment);
    EXPECT_EQ(vector.totals().loss, constant.totals().loss);
    const FlowRun ramped(exampleA, {SpeedUnit::smmVector, 0.0, {0.5, 1.0}});
    EXPECT_EQ(cents(ramped.rows()[0].voluntaryPrepayment), 499'664.51);
    EXPECT_EQ(ramped.rows()[0].newDefaults, constant.rows()[0].newDefaults);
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
        const FlowRun run(example({DefaultUnit::sda, sda[i]}), {SpeedUnit::psa, row.psa, {}});
        EXPECT_EQ(printed(run.totals().cumulativeDefaultRate, 2), row.cumulative[i])
            << row.psa << " PSA, " << sda[i] << " SDA";
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, CumulativeDefaults,
                         ::testing::Values(MatrixRow{100, {1.56, 3.09, 4.59, 6.08, 7.53, 8.97}},
                                           MatrixRow{150, {1.40, 2.78, 4.13, 5.47, 6.79, 8.08}},
                                           MatrixRow{200, {1.26, 2.51, 3.74, 4.95, 6.14, 7.32}},
                                           MatrixRow{300, {1.05, 2.08, 3.10, 4.11, 5.10, 6.08}}));

// Every dollar of the starting balance is paid to the investor or lost,
// advanced or not; advanced, the investor gets the expected figures. The
// holder's flows are what the investor is paid.
TEST(DefaultFlows, EveryDollarPaidOrLost) {
    for (const bool advanced : {true, false}) {
        DefaultTerms terms = exampleA;
        terms.pool.netCoupon = 7.5;
        terms.advanced = advanced;
        const FlowRun run(terms, smm1);
        const DefaultFlowTotals& totals = run.totals();
        SCOPED_TRACE(advanced ? "advanced" : "not advanced");
        // The sum of 360 months' figures, each exact to a few units in the last place.
        EXPECT_NEAR(totals.principalPaid + totals.loss, terms.pool.balance, 1e-5);
        EXPECT_NEAR(run.rows()[359].performingBalance, 0.0, 1e-6);
        EXPECT_NEAR(run.rows()[359].foreclosure, 0.0, 1e-6);
        if (advanced) {
            EXPECT_NEAR(totals.actualAmortization + totals.amortizationFromDefaults, totals.expectedAmortization, 1e-5);
        } else {
            EXPECT_EQ(totals.amortizationFromDefaults, 0.0);
            // The loss is the severity of every defaulted dollar.
            EXPECT_NEAR(totals.loss, 0.2 * totals.newDefaults, 1e-5);
        }
        const DefaultFlowMonth& m = run.rows()[20];
        EXPECT_EQ(m.interestPaid, advanced ? m.expectedInterest : m.actualInterest);
        EXPECT_EQ(m.cashFlow, m.principalPaid + m.interestPaid);
        const CashFlowMonth& held = run.run.holder.month(21);
        EXPECT_EQ(held.cashFlow, m.cashFlow);
        EXPECT_EQ(held.principal, m.principalPaid);
        EXPECT_EQ(held.balance, m.performingBalance + m.foreclosure);
    }
}

// The standard's formulas at their edges, each figure from the reference
// computation of them (tests/reference/standard_edges.py), in dollars to the
// cent, or exactly where the figure must be nothing at all. Month 0 is the totals.
struct Edge {
    const char* what;
    DefaultTerms terms;
    Speed prepay;
    int month;
    std::string_view figure;
    double expected;
    bool exact;
};

void PrintTo(const Edge& e, std::ostream* out) { *out << e.what; }

class DefaultEdges : public ::testing::TestWithParam<Edge> {};

template <typename Figures, std::size_t count>
double figureNamed(const Figures& figures, const std::array<FlowField<Figures>, count>& fields, std::string_view name) {
    for (const FlowField<Figures>& field : fields) {
        if (field.name == name) return figures.*field.figure;
    }
    ADD_FAILURE() << "no figure " << name;
    return NAN;
}

TEST_P(DefaultEdges, GiveTheReferenceFigure) {
    const Edge& e = GetParam();
    const FlowRun run(e.terms, e.prepay);
    const double figure = e.month == 0 ? figureNamed(run.totals(), defaultFlowTotalFields, e.figure)
                                       : figureNamed(run.rows()[e.month - 1], defaultFlowMonthFields, e.figure);
    EXPECT_EQ(e.exact ? figure : cents(figure), e.expected) << e.figure << " of month " << e.month << ": " << figure;
}

DefaultTerms pool(double balance, double wac, double net, int wam, int age, DefaultRate rate, int lag,
                  double severity) {
    return {{balance, wac, net, wam, age}, rate, lag, severity, true};
}

// No lag: a loan is liquidated in the month it defaults, and at 100 %
// severity every defaulted dollar is lost. Voluntary prepayments are SMM x
// the prior performing balance after its whole schedule, the standard's
// table's formula; at 90 SMM and 20 MDR that passes the balance, and the
// standard's constraint caps it at what is left. Every loan prepaid or
// liquidated by month 9 leaves nothing after it, not even rounding.
INSTANTIATE_TEST_SUITE_P(
    Standard, DefaultEdges,
    ::testing::Values(
        Edge{"no lag: all lost", pool(1e8, 8, 8, 360, 0, {DefaultUnit::cdr, 10}, 0, 100), psa150, 0, "loss",
             54'467'552.64, false},
        Edge{"no lag: liquidated at once", pool(1e8, 8, 8, 360, 0, {DefaultUnit::cdr, 10}, 0, 100), psa150, 1,
             "liquidated_balance", 874'161.10, false},
        Edge{"prepaid from the whole balance", pool(1e8, 8, 8, 360, 0, {DefaultUnit::mdr, 20}, 3, 20),
             {SpeedUnit::smm, 10, {}}, 1, "voluntary_prepayment", 9'993'290.21, false},
        Edge{"capped at what is left", pool(1e8, 8, 8, 360, 0, {DefaultUnit::mdr, 20}, 3, 20), {SpeedUnit::smm, 90, {}},
             1, "voluntary_prepayment", 79'946'321.67, false},
        Edge{"nothing left performing", pool(1e8, 8, 8, 360, 0, {DefaultUnit::mdr, 20}, 3, 20),
             {SpeedUnit::smm, 90, {}}, 1, "performing_balance", 0.0, true},
        Edge{"no foreclosure after the last liquidation", pool(1.0, 7.3, 6.5, 300, 20, {DefaultUnit::mdr, 5}, 8, 30),
             {SpeedUnit::smm, 100, {}}, 9, "foreclosure", 0.0, true},
        Edge{"nothing paid after the pool is gone", pool(1.0, 7.3, 6.5, 300, 20, {DefaultUnit::mdr, 5}, 8, 30),
             {SpeedUnit::smm, 100, {}}, 10, "cash_flow", 0.0, true}));

// With every loan defaulting in month 1 none is left to prepay, even at 100 SMM.
TEST(DefaultFlows, DefaultsComeBeforePrepayments) {
    DefaultTerms terms = exampleA;
    terms.defaults = {DefaultUnit::mdr, 100.0};
    const FlowRun run(terms, {SpeedUnit::smm, 100.0, {}});
    EXPECT_EQ(run.rows()[0].newDefaults, terms.pool.balance);
    EXPECT_EQ(run.rows()[0].voluntaryPrepayment, 0.0);
    EXPECT_EQ(run.rows()[0].performingBalance, 0.0);
    // The foreclosed loans amortise, advanced, until their liquidation in month 13.
    EXPECT_EQ(run.totals().months, 13);
    EXPECT_NEAR(run.rows()[12].liquidatedBalance, run.rows()[11].foreclosure, 1e-6);
    EXPECT_EQ(run.totals().cumulativeDefaultRate, 100.0);
}

// A seasoned pool reads the curve at its loans' age: its first month is MONTH 30, the peak.
TEST(DefaultFlows, SeasonedPoolReadsTheCurveAtItsAge) {
    DefaultTerms terms = exampleB;
    terms.pool.age = 29;
    terms.pool.remainingMonths = 331;
    EXPECT_EQ(printed(annualFromMonthly(defaultMdr(terms, 1)), 10), 0.6);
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
    DefaultRun run;
    EXPECT_THROW(defaultFlows(run, terms, *speedModel(psa150)), std::invalid_argument);
}

DefaultTerms with(void (*change)(DefaultTerms&)) {
    DefaultTerms terms = exampleB;
    change(terms);
    return terms;
}

// A prepayment that cannot run is refused by speedModel, before any flow.
INSTANTIATE_TEST_SUITE_P(
    Terms, DefaultRefusal,
    ::testing::Values(Refused{"no balance", with([](DefaultTerms& t) { t.pool.balance = 0; })},
                      Refused{"net above gross", with([](DefaultTerms& t) { t.pool.netCoupon = 8.5; })},
                      Refused{"no WAM", with([](DefaultTerms& t) { t.pool.remainingMonths = 0; })},
                      Refused{"negative age", with([](DefaultTerms& t) { t.pool.age = -1; })},
                      Refused{"negative lag", with([](DefaultTerms& t) { t.liquidationLag = -1; })},
                      Refused{"severity above 100", with([](DefaultTerms& t) { t.severity = 120; })},
                      Refused{"negative SDA", with([](DefaultTerms& t) { t.defaults = {DefaultUnit::sda, -5}; })}));

}  // namespace
}  // namespace zembranox::engine

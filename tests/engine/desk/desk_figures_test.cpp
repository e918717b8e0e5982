#include "engine/desk/desk_figures.hpp"

#include "desk_fixture.hpp"
#include "engine/annual/cash_flow_schedule.hpp"
#include "engine/annual/prepay_search.hpp"
#include "engine/annual/rounding.hpp"
#include "engine/conventions/yields.hpp"
#include "engine/desk/desk_implied_speed.hpp"
#include "engine/desk/price_yield_table.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zembranox::engine {
namespace {

// The worked example's last trial, 13.3, yields 8.36.
TEST(DeskFigures, YieldAtTheImpliedAnnualPrepaymentIsTheLastTrialYield) {
    const DeskFigures figures = deskFigures(workedExample, annual(13.3));
    EXPECT_TRUE(figures.yieldAtPrice.found);
    EXPECT_EQ(figures.yieldAtPrice.yield, 8.36);
    // The program's model pays the whole payment to the investor: no net rate, no age.
    const DeskFigures netAndAged = deskFigures({workedExample.loan, 8.0f, 40}, annual(13.3));
    EXPECT_EQ(netAndAged.yieldAtPrice, figures.yieldAtPrice);
    EXPECT_EQ(netAndAged.averageLife, figures.averageLife);
}

class TrialRecorder final : public AnalysisObserver {
public:
    void trialEvaluated(float trial, double trialYield) override { trials.push_back({trial, trialYield}); }
    struct Trial {
        float rate;
        double yield;
    };
    std::vector<Trial> trials;
};

// Every trial of a search, premium or discount: the desk's yield is the
// trial's to the last digit.
TEST(DeskFigures, AnnualYieldIsTheSearchTrialYield) {
    for (const DeskTerms& terms : {workedExample, discountLoan}) {
        Schedule schedule;
        TrialRecorder recorder;
        runPrepaySearch(schedule, terms.loan, recorder);
        ASSERT_GE(recorder.trials.size(), 9u) << terms;
        for (const auto& trial : recorder.trials) {
            EXPECT_EQ(deskFigures(terms, annual(trial.rate)).yieldAtPrice.yield, trial.yield)
                << terms << " trial " << trial.rate;
        }
    }
}

// Where the search shows its limit box, the desk has no yield: at twice the
// principal, 50 % a year (or the like by the month) returns less than the price.
TEST(DeskFigures, NoYieldWhereTheSearchHasNone) {
    const DeskTerms terms{{100000, 9.5f, 300, 5.0f, 200000}, {}, 0};
    for (const Speed& speed : {annual(50), cpr(50), psa(1000)}) {
        const DeskFigures figures = deskFigures(terms, speed);
        EXPECT_FALSE(figures.yieldAtPrice.found) << speed;
        EXPECT_EQ(figures.yieldAtPrice.yield, 0.0) << speed;
        EXPECT_EQ(figures.bondEquivalentYield, 0.0) << speed;
    }
}

struct ParCase {
    LoanTerms loan;
    std::optional<float> netRate;
    Speed speed;
};

void PrintTo(const ParCase& c, std::ostream* out) { *out << DeskTerms{c.loan, c.netRate, 3} << " at " << c.speed; }

class AtPar : public ::testing::TestWithParam<ParCase> {};

// A level-payment loan bought at its balance yields its rate at every speed,
// and at that yield is worth its balance. The rate is a single and both
// models discount at the single quotient rate / 1200, while a yield is
// discounted at its double quotient: so the yield is compared at two
// decimals (the rates here have no more) and the price at three, as shown.
TEST_P(AtPar, YieldsTheRateAndIsWorthTheBalance) {
    const ParCase& c = GetParam();
    const float rate = c.netRate.value_or(c.loan.statedRate);
    LoanTerms loan = c.loan;
    loan.pricePaid = loan.principalBalance;
    loan.requiredYield = rate;
    const DeskTerms terms{loan, c.netRate, 3};
    const double pricePercent = 100.0;
    const PriceYieldTable table = priceYieldTable(terms, {&pricePercent, 1}, {&c.speed, 1});
    EXPECT_TRUE(table.cell(0, 0).found);
    EXPECT_EQ(table.cell(0, 0).yield, roundDecimals(static_cast<double>(rate), 100.0));
    const DeskFigures figures = deskFigures(terms, c.speed, rate);
    EXPECT_EQ(figures.yieldAtPrice.yield, table.cell(0, 0).yield);
    EXPECT_EQ(roundDecimals(figures.pricePercent, 1000.0), 100.000) << figures.pricePercent;
}

std::vector<ParCase> parCases() {
    const LoanTerms loans[] = {{100000, 9.5f, 360, 0, 0}, {250000, 7.25f, 65, 0, 0}, {1000, 12.0f, 61, 0, 0}};
    const Speed speeds[] = {annual(0),  annual(13.3), annual(50), annual(100), cpr(0),   cpr(6),
                            cpr(30),    cpr(100),     psa(0),     psa(100),    psa(300), psa(5000)};
    std::vector<ParCase> cases;
    for (const LoanTerms& loan : loans) {
        for (const Speed& speed : speeds) cases.push_back({loan, {}, speed});
    }
    // The monthly model passes on the net rate: the investor's par yield.
    for (const Speed& speed : {cpr(6), cpr(100), psa(150)}) cases.push_back({loans[0], 8.75f, speed});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Speeds, AtPar, ::testing::ValuesIn(parCases()));

// Without prepayment: the closed form N/(1 - (1 + i)^(-N)) - 1/i months of the
// average life, and the annuity's Macaulay duration (1 + y)/y - N/((1 + y)^N - 1)
// months at a monthly yield y (standard formulas).
TEST(DeskFigures, NoPrepaymentMatchesTheClosedForms) {
    for (const float months : {360.0f, 300.0f, 61.0f}) {
        DeskTerms terms = workedExample;
        terms.loan.remainingMonths = months;
        const double i = monthlyRate(terms.loan.statedRate);
        const double n = months;
        const double lifeMonths = n / (1.0 - std::pow(1.0 + i, -n)) - 1.0 / i;
        const double y = 8.37 / 1200.0;
        const double durationMonths = (1.0 + y) / y - n / (std::pow(1.0 + y, n) - 1.0);
        for (const Speed& speed : {annual(0), cpr(0), psa(0)}) {
            const DeskFigures figures = deskFigures(terms, speed, 8.37);
            SCOPED_TRACE(::testing::Message() << terms << " at " << speed);
            EXPECT_NEAR(figures.averageLife, lifeMonths / 12.0, 1e-9);
            EXPECT_NEAR(figures.macaulayDuration, durationMonths / 12.0, 1e-9);
            EXPECT_DOUBLE_EQ(figures.modifiedDuration, figures.macaulayDuration / (1.0 + y));
        }
    }
}

// Priced at its own unrounded yield, the pool is worth what was paid for it.
TEST(DeskFigures, PriceAtTheYieldFoundIsThePricePaid) {
    for (const DeskTerms& terms : {workedExample, discountLoan, DeskTerms{discountLoan.loan, 9.0f, 20}}) {
        for (const Speed& speed : {annual(13.3), annual(2), cpr(8), cpr(40), psa(100), psa(600)}) {
            const YieldAtPrice found = deskFigures(terms, speed).yieldAtPrice;
            ASSERT_TRUE(found.found) << terms << " at " << speed;
            const DeskFigures figures = deskFigures(terms, speed, found.monthlyRate * 1200.0);
            EXPECT_NEAR(figures.price, terms.loan.pricePaid, 0.01) << terms << " at " << speed;
            EXPECT_NEAR(figures.pricePercent, terms.loan.pricePaid / terms.loan.principalBalance * 100.0, 1e-5);
        }
    }
}

// Faster prepayment shortens the life and lowers the yield of a premium.
TEST(DeskFigures, FasterIsShorterAndAtAPremiumYieldsLess) {
    for (const auto& [slow, fast] : {std::pair{annual(5), annual(20)}, std::pair{cpr(5), cpr(20)},
                                     std::pair{psa(100), psa(300)}}) {
        const DeskFigures a = deskFigures(workedExample, slow);
        const DeskFigures b = deskFigures(workedExample, fast);
        EXPECT_GT(a.averageLife, b.averageLife) << slow << " and " << fast;
        EXPECT_GT(a.modifiedDuration, b.modifiedDuration) << slow << " and " << fast;
        EXPECT_GT(a.yieldAtPrice.yield, b.yieldAtPrice.yield) << slow << " and " << fast;
    }
}

// The worked example's desk figures, and aged 24 with a net rate of 9, as the
// reference computation shows them (tests/reference/desk_figures.py).
TEST(DeskFigures, TheWorkedExampleAsTheReferenceComputesIt) {
    const DeskFigures annualFigures = deskFigures(workedExample, annual(13.3));
    const ImpliedSpeeds speeds = impliedSpeeds(workedExample);
    const DeskTerms aged = desk(workedExample.loan, 9.0f, 24);
    const ImpliedSpeeds agedSpeeds = impliedSpeeds(aged);
    const struct {
        const char* what;
        double figure;
        double scale;
        double shown;
    } rows[] = {
        {"average life at 13.3 annual", annualFigures.averageLife, 100, 6.45},
        {"Macaulay duration at 8.37", annualFigures.macaulayDuration, 1000, 4.397},
        {"modified duration", annualFigures.modifiedDuration, 100, 4.37},
        {"implied CPR", speeds.cpr.speed, 100, 11.73},
        {"implied PSA", speeds.psa.speed, 10, 259.6},
        {"average life at 11.73 CPR", deskFigures(workedExample, cpr(11.73)).averageLife, 100, 6.68},
        {"aged implied CPR", agedSpeeds.cpr.speed, 100, 1.17},
        {"aged implied PSA", agedSpeeds.psa.speed, 10, 19.6},
        {"aged average life at 1.17 CPR", deskFigures(aged, cpr(1.17)).averageLife, 100, 15.27},
    };
    for (const auto& row : rows) EXPECT_EQ(roundDecimals(row.figure, row.scale), row.shown) << row.what << ' ' << row.figure;
}

// The market's bond equivalent (worked by hand in the conventions' tests) of
// the exact yield at the price paid, which the search shows as 8.36: 8.51
// to two decimals (tests/reference/desk_figures.py).
TEST(DeskFigures, BondEquivalentYield) {
    const DeskFigures figures = deskFigures(workedExample, annual(13.3));
    EXPECT_EQ(figures.yieldAtPrice.yield, 8.36);
    EXPECT_EQ(figures.bondEquivalentYield, bondEquivalentOf(figures.yieldAtPrice.monthlyRate * 1200.0));
    EXPECT_NE(figures.bondEquivalentYield, bondEquivalentOf(8.36));
    EXPECT_EQ(roundDecimals(figures.bondEquivalentYield, 100.0), 8.51);
}

// A row's figures from the loan's powers worked out once are the figures of
// the functions that take the terms alone, to the bit: a premium, a discount
// with a net rate and an age inside the ramp, and a two-month loan.
TEST(DeskFigures, SharedPowersGiveTheSameFigures) {
    const DeskTerms loans[] = {workedExample, desk(discountLoan.loan, 9.0f, 12), desk({50000, 7.25f, 2, 6.5f, 50100})};
    for (const DeskTerms& terms : loans) {
        SCOPED_TRACE(::testing::PrintToString(terms));
        const DeskPowers powers = deskPowers(terms);
        const DeskFigures alone = deskFigures(terms, annual(13.3));
        const DeskFigures shared = deskFigures(terms, annual(13.3), powers);
        EXPECT_EQ(shared.yieldAtPrice, alone.yieldAtPrice);
        EXPECT_EQ(shared.bondEquivalentYield, alone.bondEquivalentYield);
        EXPECT_EQ(shared.price, alone.price);
        EXPECT_EQ(shared.averageLife, alone.averageLife);
        EXPECT_EQ(shared.macaulayDuration, alone.macaulayDuration);
        EXPECT_EQ(shared.modifiedDuration, alone.modifiedDuration);
        for (const Speed& speed : {cpr(11.73), psa(259.6)}) {
            const DeskFigures monthlyAlone = deskFigures(terms, speed);
            const DeskFigures monthlyShared = deskFigures(terms, speed, powers);
            EXPECT_EQ(monthlyShared.price, monthlyAlone.price) << speed;
            EXPECT_EQ(monthlyShared.macaulayDuration, monthlyAlone.macaulayDuration) << speed;
        }
        const ImpliedSpeeds speeds = impliedSpeeds(terms, powers);
        EXPECT_EQ(speeds.cpr.speed, impliedCpr(terms).speed);
        EXPECT_EQ(speeds.psa.speed, impliedPsa(terms).speed);
    }
}

TEST(DeskFigures, RefusesAYieldThatDiscountsNothing) {
    EXPECT_THROW(deskFigures(workedExample, cpr(6), -1200.0), std::invalid_argument);
    EXPECT_THROW(deskFigures(workedExample, cpr(6), std::nan("")), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::engine

#include "engine/pass_through.hpp"

#include "engine/rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace zembranox::engine {
namespace {

// Rounded half up to `decimals`, as figures are printed.
double printed(double x, int decimals) { return roundDecimals(x, std::pow(10.0, decimals)); }

// The market's first-month example: a new 9.0 % pass-through of 9.5 % loans
// over 360 months, per unit of face, whose first-month prepayment is 150 PSA's.
TEST(PassThrough, FirstMonthOfANewPoolAt150Psa) {
    PassThroughFlows flows;
    buildPassThrough(flows, {1.0, 9.5, 9.0, 360, 0}, {SpeedKind::psa, 150.0});
    struct Row {
        const char* what;
        double figure;
        double printedFigure;
    };
    const Row rows[] = {
        {"scheduled amortisation", flows.scheduled[1], 0.00049188},
        {"unscheduled prepayment", flows.prepaid[1], 0.00025022},
        {"gross interest", flows.interest[1] + flows.servicing[1], 0.00791667},
        {"servicing", flows.servicing[1], 0.00041667},
        {"pass-through principal", flows.scheduled[1] + flows.prepaid[1], 0.00074210},
        {"pass-through interest", flows.interest[1], 0.00750000},
        {"pass-through cash flow", flows.cashFlow[1], 0.00824210},
    };
    for (const Row& row : rows) EXPECT_EQ(printed(row.figure, 8), row.printedFigure) << row.what << ' ' << row.figure;
}

// The market's factor example: a Ginnie I 9.0 % of 9.5 % loans, 359 months at
// issue, factors 0.85150625 and 0.84732282 a month apart with 344 and 343
// months left, in MONTH 17 of the loans' life.
TEST(PassThrough, SpeedOfAMonthFromTwoFactors) {
    const double c = 9.5 / 1200.0;
    const auto amortised = [c](int left) { return -std::expm1(-left * std::log1p(c)) / -std::expm1(-359 * std::log1p(c)); };
    const double f1 = 0.85150625, f2 = 0.84732282;
    const double scheduledFactor = f1 * amortised(343) / amortised(344);
    const double smm = 100.0 * (scheduledFactor - f2) / scheduledFactor;
    EXPECT_EQ(printed(amortised(344), 8), 0.99213300);
    EXPECT_EQ(printed(amortised(343), 8), 0.99157471);
    EXPECT_EQ(printed(scheduledFactor, 8), 0.85102709);
    EXPECT_EQ(printed(smm, 6), 0.435270);
    EXPECT_EQ(printed(cprPercentOfSmm(smm), 4), 5.1000);
    EXPECT_EQ(printed(100.0 * cprPercentOfSmm(smm) / cprPercentOfPsa(100.0, 17), 2), 150.00);
    // Run at that SMM, the pool falls from the first factor to the second.
    PassThroughFlows flows;
    buildPassThrough(flows, {f1, 9.5, 9.0, 344, 16}, {SpeedKind::smm, smm});
    EXPECT_EQ(printed(flows.balance[1], 8), f2);
}

// SMM, CPR and PSA of one another; the ramp is capped at 100 CPR, PSA is not.
TEST(PassThrough, SpeedConversions) {
    struct Row {
        double psa;
        int month;
        double cpr;
    };
    for (const Row& row : {Row{100, 1, 0.2}, Row{100, 29, 5.8}, Row{100, 30, 6.0}, Row{100, 200, 6.0},
                           Row{150, 17, 5.1}, Row{150, 0, 0.3}, Row{1000, 30, 60.0}, Row{50000, 1, 100.0},
                           Row{80000, 1, 100.0}}) {
        EXPECT_EQ(printed(cprPercentOfPsa(row.psa, row.month), 10), row.cpr) << row.psa << " PSA month " << row.month;
    }
    EXPECT_EQ(printed(smmPercentOfCpr(6.0), 6), 0.514301);  // 100 (1 - 0.94^(1/12)), a reference computation
    EXPECT_EQ(smmPercentOfCpr(100.0), 100.0);
    EXPECT_EQ(printed(cprPercentOfSmm(smmPercentOfCpr(37.25)), 10), 37.25);
}

// A new pool's ramp, a seasoned pool past it, and a vector whose last SMM carries on.
TEST(PassThrough, MonthlySpeedsFollowTheAgeAndTheVector) {
    const PrepaySpeed ramp{SpeedKind::psa, 200.0};
    EXPECT_EQ(smmOfMonth(ramp, 0, 1), smmPercentOfCpr(0.4) / 100.0);
    EXPECT_EQ(smmOfMonth(ramp, 10, 5), smmPercentOfCpr(6.0) / 100.0);
    EXPECT_EQ(smmOfMonth(ramp, 40, 1), smmPercentOfCpr(12.0) / 100.0);
    const std::vector<double> smms{1.0, 2.0, 3.0};
    const PrepaySpeed vector{SpeedKind::monthly, 0.0, smms.data(), 3};
    PassThroughFlows flows;
    buildPassThrough(flows, {1000.0, 8.0, 7.5, 120, 0}, vector);
    for (int k = 1; k <= 6; ++k) {
        const double left = flows.balance[k - 1] - flows.scheduled[k];
        EXPECT_EQ(flows.prepaid[k], left * (smms[std::min(k, 3) - 1] / 100.0)) << "month " << k;
    }
}

// The balance runs out exactly at the term and every flow adds up, also at no coupon.
TEST(PassThrough, RepaysTheFaceByTheLastMonth) {
    for (const PoolTerms& terms : {PoolTerms{1e6, 9.5, 9.0, 360, 0}, PoolTerms{250.0, 0.0, 0.0, 12, 3},
                                   PoolTerms{1.0, 12.0, 11.5, 1, 100}}) {
        PassThroughFlows flows;
        buildPassThrough(flows, terms, {SpeedKind::cpr, 12.0});
        double repaid = 0.0;
        for (int k = 1; k <= flows.months; ++k) {
            repaid += flows.scheduled[k] + flows.prepaid[k];
            EXPECT_EQ(flows.cashFlow[k], flows.scheduled[k] + flows.prepaid[k] + flows.interest[k]);
        }
        EXPECT_EQ(flows.balance[flows.months], 0.0);
        EXPECT_NEAR(repaid, terms.currentFace, terms.currentFace * 1e-12);
    }
}

TEST(PassThrough, RefusesWhatItCannotRun) {
    PassThroughFlows flows;
    const PoolTerms good{1.0, 9.5, 9.0, 360, 0};
    struct Bad {
        PoolTerms terms;
        PrepaySpeed speed;
    };
    for (const Bad& bad : {Bad{{0.0, 9.5, 9.0, 360, 0}, {}}, Bad{{1.0, 9.0, 9.5, 360, 0}, {}},
                           Bad{{1.0, 9.5, 9.0, 361, 0}, {}}, Bad{{1.0, 9.5, 9.0, 0, 0}, {}},
                           Bad{{1.0, 9.5, 9.0, 360, -1}, {}}, Bad{good, {SpeedKind::cpr, 100.5}},
                           Bad{good, {SpeedKind::smm, -1.0}}, Bad{good, {SpeedKind::psa, NAN}},
                           Bad{good, {SpeedKind::monthly, 0.0, nullptr, 0}}}) {
        EXPECT_THROW(buildPassThrough(flows, bad.terms, bad.speed), std::invalid_argument);
    }
}

}  // namespace
}  // namespace zembranox::engine

#include "engine/deals/deal_waterfall.hpp"

#include "engine/common/printed.hpp"
#include "engine/deals/tranche_figures.hpp"
#include "textbook_deals.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zembranox::engine {
namespace {
using namespace textbook;

// A tranche's average life to 4 decimals and its principal window, as
// tests/reference/deal_figures.py prints them.
std::string lifeText(const TrancheFlows& tranche) {
    const TrancheLife life = trancheLife(tranche);
    char text[64];
    std::snprintf(text, sizeof text, "%.4f %d-%d", life.averageLife, life.firstMonth, life.lastMonth);
    return text;
}

struct LifeCase {
    double psa;
    const char* tranche;
    const char* life;
};

void expectLives(const Deal& deal, std::initializer_list<LifeCase> cases) {
    for (const LifeCase& c : cases) {
        EXPECT_EQ(lifeText(named(flowsAt(deal, psa(c.psa)), c.tranche)), c.life)
            << c.tranche << " at " << c.psa << " PSA";
    }
}

// Month 1 at 165 PSA: the collateral pays 267,535 scheduled and 442,389
// prepaid, all of it to A, and 7.5 % on A's 194,500,000 is 1,215,625.
// The others are paid interest alone: 36M, 96.5M and 73M at 7.5 % a year.
TEST(DealWaterfall, TheSequentialDealsFirstMonth) {
    const DealFlows flows = flowsAt(sequentialDeal(), psa(165));
    EXPECT_EQ(printed(flows.collateral.month(1).scheduled, 0), 267535.0);
    EXPECT_EQ(printed(flows.collateral.month(1).prepaid, 0), 442389.0);
    const CashFlowMonth& a = named(flows, "A").flows.month(1);
    EXPECT_EQ(printed(a.principal, 0), 709923.0);
    EXPECT_EQ(a.interest, 1215625.0);
    EXPECT_EQ(a.balance, 194.5e6 - a.principal);
    EXPECT_EQ(named(flows, "B").flows.month(1).interest, 225000.0);
    EXPECT_EQ(named(flows, "C").flows.month(1).interest, 603125.0);
    EXPECT_EQ(named(flows, "D").flows.month(1).cashFlow, 456250.0);
}

// Average lives and principal windows from tests/reference/deal_figures.py.
TEST(DealWaterfall, SequentialClassesPayInTurn) {
    expectLives(sequentialDeal(), {{0, "A", "14.1212 1-264"},
                                   {0, "B", "22.9125 264-285"},
                                   {0, "C", "25.7577 285-331"},
                                   {0, "D", "28.7039 331-357"},
                                   {100, "A", "4.9183 1-117"},
                                   {100, "B", "10.8767 117-145"},
                                   {100, "C", "15.7983 145-242"},
                                   {100, "D", "24.5987 242-357"},
                                   {165, "A", "3.4921 1-81"},
                                   {165, "B", "7.4992 81-100"},
                                   {165, "C", "11.2071 100-178"},
                                   {165, "D", "20.2827 178-357"},
                                   {300, "A", "2.3378 1-51"},
                                   {300, "B", "4.6518 51-61"},
                                   {300, "C", "6.8281 61-109"},
                                   {300, "D", "13.3735 109-357"}});
}

// The Z's month-1 coupon, 73M at 7.5 % = 456,250 (by hand), is paid to A
// as principal beside the collateral's 709,923, and added to the Z. Its
// balance after a year and the lives from tests/reference/deal_figures.py:
// the accretion shortens A, B and C, and the Z pays nothing before C is gone.
TEST(DealWaterfall, AnAccrualClassPaysItsCouponToTheClassesBeforeIt) {
    const DealFlows flows = flowsAt(accrualDeal(), psa(165));
    const CashFlowMonth& z = named(flows, "Z").flows.month(1);
    EXPECT_EQ(z.accrued, 456250.0);
    EXPECT_EQ(z.interest, 0.0);
    EXPECT_EQ(z.balance, 73e6 + 456250.0);
    EXPECT_EQ(printed(named(flows, "A").flows.month(1).principal, 0), 709923.0 + 456250.0);
    EXPECT_EQ(printed(named(flows, "Z").flows.month(12).balance, 2), 78667179.72);
    expectLives(accrualDeal(), {{165, "A", "2.9146 1-64"},
                                {165, "B", "5.8708 64-77"},
                                {165, "C", "7.8813 77-113"},
                                {165, "Z", "16.0469 114-357"}});
}

// In the month the last class before it is retired, a Z's coupon goes only
// as far as that class's balance; the rest is paid to it as interest, and
// from the next month it is paid its coupon and principal.
TEST(DealWaterfall, AnAccrualClassStopsAccruingWhenTheClassesBeforeItAreGone) {
    const DealFlows flows = flowsAt(accrualDeal(), psa(165));
    const CashFlows& c = named(flows, "C").flows;
    const CashFlows& z = named(flows, "Z").flows;
    int last = 1;
    while (c.month(last).balance > 0.0) ++last;
    const CashFlowMonth& final = z.month(last);
    EXPECT_GT(final.accrued, 0.0);
    EXPECT_GT(final.interest, 0.0);
    EXPECT_DOUBLE_EQ(final.accrued + final.interest, z.balanceBefore(last) * 7.5 / 1200.0);
    EXPECT_EQ(z.month(last + 1).accrued, 0.0);
    EXPECT_DOUBLE_EQ(z.month(last + 1).interest, z.balanceBefore(last + 1) * 7.5 / 1200.0);
    EXPECT_GT(z.month(last + 1).principal, 0.0);
}

// The PAC's schedule in months 1 and 2, the lesser of the collateral's
// principal at 90 and 300 PSA, is the printed 508,169 and 569,843 (the
// CFA curriculum's PAC example, and tests/reference/deal_figures.py); at
// any speed within the collar the PAC pays to it, so its life is the same,
// and outside it the support no longer shields it. Lives and windows from
// the reference computation.
TEST(DealWaterfall, APacPaysToItsScheduleWithinItsCollar) {
    for (const double level : {90.0, 165.0, 300.0}) {
        const DealFlows flows = flowsAt(pacDeal(), psa(level));
        const TrancheFlows& pac = named(flows, "P");
        EXPECT_EQ(printed(pac.flows.month(1).principal, 2), 508169.52) << level;
        EXPECT_EQ(printed(pac.flows.month(2).principal, 2), 569843.43) << level;
    }
    expectLives(pacDeal(), {{0, "P", "15.9735 1-349"},
                            {0, "S", "27.2605 292-357"},
                            {90, "P", "7.2553 1-349"},
                            {90, "S", "20.0620 104-357"},
                            {165, "P", "7.2553 1-349"},
                            {165, "S", "11.1554 1-357"},
                            {300, "P", "7.2553 1-349"},
                            {300, "S", "3.1275 1-357"},
                            {500, "P", "4.9261 1-357"},
                            {500, "S", "1.7740 1-37"}});
}

// A Z behind the support pays its accretion to the PAC only up to the
// schedule: within the collar the PAC keeps the life it has with a support
// alone (tests/reference/deal_figures.py), and the Z is paid no principal
// before the month the support is retired.
TEST(DealWaterfall, AnAccrualSupportKeepsThePacOnSchedule) {
    const Deal deal{collateral(), {tranche("P", TrancheKind::pac, 243.8e6, 7.5, {psa(90), psa(300)}),
                                   tranche("S", TrancheKind::support, 96.2e6), tranche("Z", TrancheKind::accrual, 60e6)}};
    for (const double level : {90.0, 165.0, 300.0}) {
        const DealFlows flows = flowsAt(deal, psa(level));
        EXPECT_EQ(lifeText(named(flows, "P")), "7.2553 1-349") << level << " PSA";
        EXPECT_GE(trancheLife(named(flows, "Z")).firstMonth, trancheLife(named(flows, "S")).lastMonth) << level;
    }
}

// Below the collar the PAC falls behind its schedule and then catches up:
// at 0 PSA the support is paid nothing until the PAC is back on it.
TEST(DealWaterfall, APacCatchesUpOnAShortfall) {
    const DealFlows flows = flowsAt(pacDeal(), psa(0));
    const CashFlows& pac = named(flows, "P").flows;
    EXPECT_EQ(pac.month(1).principal, flows.collateral.month(1).principal);
    EXPECT_LT(pac.month(1).principal, 508169.0);
    EXPECT_EQ(named(flows, "S").flows.month(291).principal, 0.0);
}

// A PAC band cut into sub-PACs pays them in turn from the band's schedule:
// together they pay what the one PAC pays, month by month.
TEST(DealWaterfall, SubPacsShareTheBandsSchedule) {
    Deal split = pacDeal();
    const std::vector<Speed> collar{psa(90), psa(300)};
    split.tranches = {tranche("P-A", TrancheKind::pac, 85e6, 7.5, collar),
                      tranche("P-B", TrancheKind::pac, 8e6, 7.5, collar),
                      tranche("P-C", TrancheKind::pac, 150.8e6, 7.5, collar), split.tranches[1]};
    for (const double level : {50.0, 165.0, 400.0}) {
        const DealFlows whole = flowsAt(pacDeal(), psa(level));
        const DealFlows parts = flowsAt(split, psa(level));
        const TrancheLife a = trancheLife(named(parts, "P-A")), b = trancheLife(named(parts, "P-B"));
        EXPECT_LE(a.lastMonth, b.firstMonth) << level;
        for (int k = 1; k <= whole.collateral.count(); ++k) {
            const double paid = named(parts, "P-A").flows.month(k).principal +
                                named(parts, "P-B").flows.month(k).principal +
                                named(parts, "P-C").flows.month(k).principal;
            ASSERT_NEAR(paid, named(whole, "P").flows.month(k).principal, 1e-6) << level << " PSA, month " << k;
        }
    }
}

// A TAC of 250M scheduled at 200 PSA with a support of 150M, at 300 PSA:
// lives from tests/reference/deal_figures.py. At its one speed it pays the
// collateral's principal until it is retired.
TEST(DealWaterfall, ATacPaysToTheScheduleOfItsOneSpeed) {
    const Deal deal{
        collateral(),
        {tranche("T", TrancheKind::tac, 250e6, 7.5, {psa(200)}), tranche("S", TrancheKind::support, 150e6)}};
    const DealFlows fast = flowsAt(deal, psa(300));
    char lives[64];
    std::snprintf(lives, sizeof lives, "%.4f %.4f", trancheLife(named(fast, "T")).averageLife,
                  trancheLife(named(fast, "S")).averageLife);
    EXPECT_STREQ(lives, "3.8998 8.5493");
    const DealFlows at = flowsAt(deal, psa(200));
    EXPECT_EQ(named(at, "T").flows.month(1).principal, at.collateral.month(1).principal);
    EXPECT_EQ(named(at, "S").flows.month(1).principal, 0.0);
}

// FL and IFL take three quarters and a quarter of C's principal, and their
// coupons make C's 7.5 % at every LIBOR: in month 1 (5.5 %) 6 % and 12 %
// (by hand: 0.75 x 6 + 0.25 x 12 = 7.5); in month 8 (10.5 %) FL is capped at
// 10 % and IFL floored at 0, 603,125 and 0 on C's 96.5M (the reference).
TEST(DealWaterfall, AFloaterAndAnInverseFloaterMakeTheirClasssCoupon) {
    const DealFlows flows = flowsAt(floaterDeal(), psa(165));
    const TrancheFlows& fl = named(flows, "FL");
    const TrancheFlows& ifl = named(flows, "IFL");
    EXPECT_EQ(fl.coupon, 6.0);
    EXPECT_EQ(ifl.coupon, 12.0);
    EXPECT_EQ(fl.flows.month(1).interest, 72.375e6 * 6.0 / 1200.0);
    EXPECT_EQ(printed(fl.flows.month(8).interest, 2), 603125.0);
    EXPECT_EQ(ifl.flows.month(8).interest, 0.0);
    const DealFlows whole = flowsAt(sequentialDeal(), psa(165));
    for (int k = 1; k <= flows.collateral.count(); ++k) {
        const CashFlowMonth& c = named(whole, "C").flows.month(k);
        ASSERT_NEAR(fl.flows.month(k).principal, 0.75 * c.principal, 1e-6) << "month " << k;
        ASSERT_NEAR(fl.flows.month(k).interest + ifl.flows.month(k).interest, c.interest, 1e-6) << "month " << k;
        ASSERT_NEAR(fl.flows.month(k).balance + ifl.flows.month(k).balance, c.balance, 1e-6) << "month " << k;
    }
}

// The IO's 1.5 % on 400M is 500,000 in month 1 and A's and B's 6 % on 350M
// 1,750,000, so the residual is paid 250,000 of the collateral's 2,500,000
// (by hand); the PO takes a tenth of the principal and the residual's 10M
// is paid last (months from tests/reference/deal_figures.py).
TEST(DealWaterfall, StripsAndAResidual) {
    const DealFlows flows = flowsAt(stripDeal(), psa(165));
    EXPECT_DOUBLE_EQ(named(flows, "IO").flows.month(1).interest, 500000.0);
    EXPECT_EQ(named(flows, "IO").flows.month(1).principal, 0.0);
    EXPECT_DOUBLE_EQ(named(flows, "IO").flows.month(1).balance, flows.collateral.month(1).balance);
    EXPECT_NEAR(named(flows, "PO").flows.month(1).principal, flows.collateral.month(1).principal / 10.0, 1e-6);
    EXPECT_EQ(named(flows, "PO").flows.month(1).interest, 0.0);
    EXPECT_EQ(printed(named(flows, "R").flows.month(1).interest, 2), 250000.0);
    const TrancheLife residual = trancheLife(named(flows, "R"));
    EXPECT_EQ(residual.firstMonth, 302);
    EXPECT_EQ(residual.lastMonth, 357);
}

// A model through the seam: borrowers who repay everything in month 5.
TEST(DealWaterfall, RunsAtAnyPrepaymentModel) {
    class AllInMonth5 final : public PrepaymentModel {
    public:
        double smm(const PoolMonth& month) const override { return month.month == 5 ? 1.0 : 0.0; }
    };
    DealFlows flows;
    DealWaterfall(sequentialDeal()).run(flows, AllInMonth5());
    for (const TrancheFlows& t : flows.tranches) {
        EXPECT_EQ(trancheLife(t).lastMonth, 5) << t.name;
        EXPECT_EQ(t.flows.month(5).balance, 0.0) << t.name;
    }
    EXPECT_EQ(trancheLife(named(flows, "D")).firstMonth, 5);
}

}  // namespace
}  // namespace zembranox::engine

// What every deal obeys at every speed, month by month: its tranches'
// principal, less what accrued to them, is the collateral's principal; the
// interest they are paid and accrue never passes the collateral's (with a
// residual it is all of it); their balances are the collateral's; each
// balance is the one before, plus its accrual, less its principal, never
// below 0; and every tranche is retired with the collateral.
#include "engine/deals/deal_waterfall.hpp"

#include "textbook_deals.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zembranox::engine {
namespace {
using namespace textbook;

// Two PAC bands (the second a PAC II inside the first's collar), a TAC, a
// sequential class, a support class cut into floaters, a Z, an IO of the
// excess interest, a PO and a residual: every rule at once.
Deal everyKind() {
    const std::vector<Speed> pac1{psa(100), psa(250)};
    Deal deal{collateral(),
              {tranche("P1", TrancheKind::pac, 100e6, 7.0, pac1),
               tranche("P2", TrancheKind::pac, 50e6, 7.0, {psa(120), psa(200)}),
               tranche("T", TrancheKind::tac, 60e6, 7.0, {psa(200)}), tranche("A", TrancheKind::sequential, 45e6, 7.0),
               tranche("S", TrancheKind::support, 80e6, 7.0), tranche("Z", TrancheKind::accrual, 40e6, 7.0),
               tranche("IO", TrancheKind::interestOnly, 400e6, 0.5),
               tranche("PO", TrancheKind::principalOnly, 20e6, 0.0), tranche("R", TrancheKind::residual, 5e6, 0.0)}};
    // 60M x (L + 1) + 20M x (25 - 3L) is 80M x 7 % wherever neither bound holds;
    // FL's cap at L = 8 meets IFL's floor there, its floor at L = -1 IFL's cap.
    deal.tranches[4].floaters = {{"FL", FloaterKind::floater, 60e6, 1.0, 1.0, 0.0, 9.0},
                                 {"IFL", FloaterKind::inverse, 20e6, 25.0, 3.0, 1.0, 28.0}};
    deal.tranches[4].index = {5.0, 6.5, 8.5, 3.0, 7.0};
    return deal;
}

struct NamedDeal {
    const char* name;
    Deal deal;
    bool residual;
};

const std::vector<NamedDeal>& deals() {
    static const std::vector<NamedDeal> all{
        {"sequential", sequentialDeal(), false}, {"accrual", accrualDeal(), false}, {"pac", pacDeal(), false},
        {"floaters", floaterDeal(), false},      {"strips", stripDeal(), true},     {"every kind", everyKind(), true}};
    return all;
}

const std::vector<Speed>& speeds() {
    static const std::vector<Speed> all{psa(0),
                                        psa(25),
                                        psa(100),
                                        psa(165),
                                        psa(300),
                                        psa(800),
                                        {SpeedUnit::cpr, 6.0, {}},
                                        {SpeedUnit::cpr, 100.0, {}},
                                        {SpeedUnit::smm, 1.0, {}},
                                        {SpeedUnit::smmVector, 0.0, {0.1, 4.0, 0.0, 2.5}}};
    return all;
}

// Rounding of sums of hundreds of millions, far below a cent.
constexpr double tolerance = 1e-5;

void expectMonthAddsUp(const DealFlows& flows, int k, bool residual) {
    const CashFlowMonth& c = flows.collateral.month(k);
    double principal = 0.0, interest = 0.0, balance = 0.0;
    for (const TrancheFlows& t : flows.tranches) {
        const CashFlowMonth& m = t.flows.month(k);
        interest += m.interest + m.accrued;
        ASSERT_GE(m.balance, 0.0) << t.name;
        ASSERT_EQ(m.cashFlow, m.principal + m.interest) << t.name;
        if (t.notional) continue;
        principal += m.principal - m.accrued;
        balance += m.balance;
        ASSERT_NEAR(m.balance, t.flows.balanceBefore(k) + m.accrued - m.principal, tolerance) << t.name;
    }
    ASSERT_NEAR(principal, c.principal, tolerance);
    ASSERT_NEAR(balance, c.balance, tolerance);
    ASSERT_LE(interest, c.interest + tolerance);
    if (residual) {
        ASSERT_NEAR(interest, c.interest, tolerance);
    }
}

TEST(DealInvariants, EveryMonthAddsUpToTheCollateral) {
    for (const NamedDeal& d : deals()) {
        const DealWaterfall waterfall(d.deal);
        for (const Speed& speed : speeds()) {
            SCOPED_TRACE(::testing::Message()
                         << d.name << " deal, speed " << speed.value << " of unit " << static_cast<int>(speed.unit));
            DealFlows flows;
            waterfall.run(flows, *speedModel(speed));
            for (int k = 1; k <= flows.collateral.count(); ++k) {
                SCOPED_TRACE(::testing::Message() << "month " << k);
                expectMonthAddsUp(flows, k, d.residual);
            }
            for (const TrancheFlows& t : flows.tranches) {
                EXPECT_EQ(t.flows.months.back().balance, 0.0) << t.name;
            }
        }
    }
}

// The same waterfall run again, at another speed between, gives the same flows.
TEST(DealInvariants, ARunLeavesNothingForTheNext) {
    const DealWaterfall waterfall(everyKind());
    DealFlows first, reused;
    waterfall.run(first, *speedModel(psa(165)));
    waterfall.run(reused, *speedModel(psa(800)));
    waterfall.run(reused, *speedModel(psa(165)));
    for (std::size_t t = 0; t < first.tranches.size(); ++t) {
        for (int k = 1; k <= first.collateral.count(); ++k) {
            ASSERT_EQ(first.tranches[t].flows.month(k).cashFlow, reused.tranches[t].flows.month(k).cashFlow)
                << first.tranches[t].name << " month " << k;
        }
    }
}

}  // namespace
}  // namespace zembranox::engine

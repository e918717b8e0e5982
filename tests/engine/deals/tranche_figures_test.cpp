#include "engine/deals/tranche_figures.hpp"

#include "engine/deals/decrement_table.hpp"
#include "textbook_deals.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zembranox::engine {
namespace {
using namespace textbook;

const Settlement settlement{{2024, 3, 12}, 55};

// The class's balance is paid down by its principal, the pool's by its
// scheduled and prepaid parts in turn: the same to rounding.
void expectSamePricing(const PoolPricing& a, const PoolPricing& b) {
    EXPECT_NEAR(a.price, b.price, 1e-9);
    EXPECT_EQ(a.accrued, b.accrued);
    EXPECT_NEAR(a.bondEquivalentYield, b.bondEquivalentYield, 1e-9);
    EXPECT_NEAR(a.mortgageYield, b.mortgageYield, 1e-9);
    EXPECT_NEAR(a.measures.averageLife, b.measures.averageLife, 1e-9);
    EXPECT_NEAR(a.measures.macaulayDuration, b.measures.macaulayDuration, 1e-9);
    EXPECT_NEAR(a.measures.convexity, b.measures.convexity, 1e-9);
    EXPECT_NEAR(a.effective.duration, b.effective.duration, 1e-9);
}

// One class that holds the whole collateral at its coupon is the
// pass-through: priced at a price or at a yield, every figure is the pool's.
TEST(TrancheFigures, AClassHoldingTheWholePoolPricesAsThePool) {
    const Deal deal{collateral(), {sequential("ALL", 400e6)}};
    const auto speed = speedModel(psa(165));
    for (const PoolQuote quote :
         {PoolQuote{QuoteKind::price, 101.25}, PoolQuote{QuoteKind::bondEquivalentYield, 7.1}}) {
        DealFlows flows;
        DealWaterfall(deal).run(flows, *speed);
        expectSamePricing(priceTranche(flows.tranches[0], settlement, quote),
                          pricePool(collateral(), *speed, settlement, quote));
    }
}

// An IO of the whole net coupon and a PO of the whole balance share the
// pool's flows, so at one yield their values add up to the pool's; the IO's
// notional runs off as the pool's principal is paid, so it has the pool's life.
TEST(TrancheFigures, AnIoAndAPoAddUpToThePool) {
    const Deal deal{
        collateral(),
        {tranche("IO", TrancheKind::interestOnly, 400e6, 7.5), tranche("PO", TrancheKind::principalOnly, 400e6, 0.0)}};
    const auto speed = speedModel(psa(165));
    const PoolQuote at7{QuoteKind::bondEquivalentYield, 7.0};
    DealFlows flows;
    DealWaterfall(deal).run(flows, *speed);
    const PoolPricing io = priceTranche(named(flows, "IO"), settlement, at7);
    const PoolPricing po = priceTranche(named(flows, "PO"), settlement, at7);
    const PoolPricing pool = pricePool(collateral(), *speed, settlement, at7);
    EXPECT_NEAR(io.measures.fullPrice + po.measures.fullPrice, pool.measures.fullPrice, 1e-9);
    EXPECT_EQ(po.accrued, 0.0);
    EXPECT_EQ(io.accrued, pool.accrued);
    EXPECT_NEAR(io.measures.averageLife, pool.measures.averageLife, 1e-12);
    EXPECT_NEAR(trancheLife(named(flows, "IO")).averageLife, trancheLife(named(flows, "PO")).averageLife, 1e-12);
}

// A price from a yield gives the yield back, for a Z that pays nothing for
// years and a floater that accrues at its first month's coupon (6 %: 11
// days of it, 30/360, from the 1st of March to the 12th, by hand).
TEST(TrancheFigures, PriceAndYieldGoBothWays) {
    const auto speed = speedModel(psa(165));
    DealFlows z, fl;
    DealWaterfall(accrualDeal()).run(z, *speed);
    DealWaterfall(floaterDeal()).run(fl, *speed);
    for (const TrancheFlows* t : {&named(z, "Z"), &named(fl, "FL"), &named(fl, "IFL")}) {
        const PoolPricing atYield = priceTranche(*t, settlement, {QuoteKind::bondEquivalentYield, 8.0});
        const PoolPricing atPrice = priceTranche(*t, settlement, {QuoteKind::price, atYield.price});
        EXPECT_NEAR(atPrice.bondEquivalentYield, 8.0, 1e-9) << t->name;
    }
    EXPECT_DOUBLE_EQ(priceTranche(named(fl, "FL"), settlement, {QuoteKind::price, 100.0}).accrued, 6.0 * 11 / 360);
}

TEST(TrancheFigures, AResidualOfInterestAloneHasNoPrice) {
    Deal deal = stripDeal();
    deal.tranches[3].balance = 160e6;  // B holds the residual's 10M
    deal.tranches[4].balance.reset();
    DealFlows flows;
    DealWaterfall(deal).run(flows, *speedModel(psa(165)));
    EXPECT_TRUE(std::isnan(trancheLife(named(flows, "R")).averageLife));
    EXPECT_EQ(trancheLife(named(flows, "R")).firstMonth, 0);
    try {
        priceTranche(named(flows, "R"), settlement, {QuoteKind::price, 100.0});
        ADD_FAILURE() << "priced";
    } catch (const std::invalid_argument& refusal) {
        EXPECT_STREQ(refusal.what(), "tranche R: it holds no balance to price per 100");
    }
}

// The four classes' balances every fifth anniversary at 0, 100, 165 and
// 300 PSA as tests/reference/deal_figures.py prints them; 357 months need
// 30 anniversaries at 0 PSA.
TEST(DecrementTable, TheSequentialDealsTable) {
    const std::vector<Speed> speeds{psa(0), psa(100), psa(165), psa(300)};
    const DealWaterfall deal(sequentialDeal());
    const DecrementTable table = decrementTable(deal, speeds);
    ASSERT_EQ(table.tranches, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(table.years, 30);
    const char* printedRows[4][4] = {
        {"100 90 75 52 18 0 0", "100 47 0 0 0 0 0", "100 23 0 0 0 0 0", "100 0 0 0 0 0 0"},
        {"100 100 100 100 100 0 0", "100 100 87 0 0 0 0", "100 100 0 0 0 0 0", "100 8 0 0 0 0 0"},
        {"100 100 100 100 100 70 0", "100 100 100 58 1 0 0", "100 100 67 0 0 0 0", "100 100 0 0 0 0 0"},
        {"100 100 100 100 100 100 0", "100 100 100 100 100 44 0", "100 100 100 97 45 16 0", "100 100 81 26 8 2 0"}};
    for (std::size_t t = 0; t < 4; ++t) {
        for (std::size_t s = 0; s < speeds.size(); ++s) {
            std::string row;
            for (int year = 0; year <= 30; year += 5) {
                if (!row.empty()) row += ' ';
                row += printedPercent(table.percent[t][s][static_cast<std::size_t>(year)]);
            }
            EXPECT_EQ(row, printedRows[t][s]) << table.tranches[t] << " at " << speeds[s].value << " PSA";
        }
    }
    DealFlows flows;
    deal.run(flows, *speedModel(psa(165)));
    EXPECT_EQ(table.averageLife[3][2], trancheLife(named(flows, "D")).averageLife);
}

// An accrual class grows above its original: the Z's 78,667,179.72 after a
// year (tests/reference/deal_figures.py) is 108 % of its 73M.
TEST(DecrementTable, AnAccrualClassPrintsAboveItsOriginal) {
    const std::vector<Speed> at165{psa(165)};
    const DecrementTable table = decrementTable(DealWaterfall(accrualDeal()), at165);
    EXPECT_EQ(printedPercent(table.percent[3][0][1]), "108");
}

// Whole percents, halves up; a star for a balance above 0 that prints as 0.
TEST(DecrementTable, PercentsAsProspectusesPrintThem) {
    const struct {
        double percent;
        const char* printed;
    } cases[] = {{100.0, "100"}, {0.0, "0"}, {1e-9, "*"}, {0.4999, "*"}, {0.5, "1"}, {57.5, "58"}, {57.49, "57"}};
    for (const auto& c : cases) EXPECT_EQ(printedPercent(c.percent), c.printed) << c.percent;
}

}  // namespace
}  // namespace zembranox::engine

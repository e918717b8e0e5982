#include "engine/deals/deal.hpp"

#include "engine/deals/deal_waterfall.hpp"
#include "textbook_deals.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace zembranox::engine {
namespace {
using namespace textbook;

struct Refused {
    const char* what;
    Deal deal;
    std::string message;
};

Deal changed(Deal deal, const std::function<void(Deal&)>& change) {
    change(deal);
    return deal;
}

Tranche& at(Deal& deal, const std::string& name) {
    for (Tranche& t : deal.tranches) {
        if (t.name == name) return t;
    }
    throw std::invalid_argument(name);
}

// Each refusal names the tranche at fault and what is wrong with it; the
// figures in them are the deal's own, worked by hand.
TEST(DealProblem, ADealThatDoesNotAddUpIsRefused) {
    const Deal seq = sequentialDeal();
    const Deal fl = floaterDeal();
    const Refused cases[] = {
        {"collateral", changed(seq, [](Deal& d) { d.collateral.remainingMonths = 0; }),
         "collateral: remaining term must be 1 to 600 months"},
        {"no tranche", changed(seq, [](Deal& d) { d.tranches.clear(); }), "a deal needs at least one tranche"},
        {"no name", changed(seq, [](Deal& d) { d.tranches[1].name.clear(); }), "tranche 2: a tranche needs a name"},
        {"a name twice", changed(seq, [](Deal& d) { d.tranches[2].name = std::string("B"); }),
         "tranche B: the name is given twice"},
        {"a floater named as a class", changed(fl, [](Deal& d) { at(d, "C").floaters[1].name = std::string("A"); }),
         "tranche A: the name is given twice"},
        {"no balance", changed(seq, [](Deal& d) { d.tranches[0].balance.reset(); }), "tranche A: a balance is needed"},
        {"a negative balance", changed(seq, [](Deal& d) { d.tranches[0].balance = -1.0; }),
         "tranche A: balance must be above 0"},
        {"a coupon of 120 %", changed(seq, [](Deal& d) { d.tranches[0].coupon = 120.0; }),
         "tranche A: coupon must be 0 to 100 %"},
        {"above the collateral", changed(seq, [](Deal& d) { d.tranches[3].balance = 83e6; }),
         "tranche D: the balances to it add up to 410,000,000, above the collateral's 400,000,000"},
        {"short of the collateral", changed(seq, [](Deal& d) { d.tranches[3].balance = 63e6; }),
         "the tranches hold 390,000,000 of the collateral's 400,000,000: a residual class takes the rest"},
        {"a coupon above the collateral's", changed(seq, [](Deal& d) { d.tranches[1].coupon = 8.0; }),
         "tranche B: coupon 8 % is above the 7.5 % the collateral pays on the classes' balances"},
        {"an IO strip on top",
         changed(seq, [](Deal& d) { d.tranches.push_back(tranche("X", TrancheKind::interestOnly, 400e6, 0.25)); }),
         "tranche A: coupon 7.5 % is above the 7.25 % the collateral pays on the classes' balances"},
        {"IO strips above the collateral's interest", changed(stripDeal(), [](Deal& d) { at(d, "IO").coupon = 8.0; }),
         "tranche IO: the IO strips take more interest than the collateral's 7.5 % pays"},
        {"a PO with a coupon", changed(stripDeal(), [](Deal& d) { at(d, "PO").coupon = 1.0; }),
         "tranche PO: a principal-only strip has no coupon"},
        {"a residual's balance", changed(stripDeal(), [](Deal& d) { at(d, "R").balance = 5e6; }),
         "tranche R: its balance 5,000,000 is not the 10,000,000 the other classes leave of the collateral"},
        {"two residuals",
         changed(stripDeal(), [](Deal& d) { d.tranches.push_back(tranche("R2", TrancheKind::residual, 0.0, 0.0)); }),
         "tranche R2: a deal has one residual, and R is it"},
        {"a PAC with no collar", changed(pacDeal(), [](Deal& d) { d.tranches[0].collar.clear(); }),
         "tranche P: a PAC needs a collar of two speeds, such as [\"90 PSA\", \"300 PSA\"]"},
        {"a TAC with two speeds", changed(pacDeal(), [](Deal& d) { d.tranches[0].kind = TrancheKind::tac; }),
         "tranche P: a TAC needs a collar of one speed, such as [\"200 PSA\"]"},
        {"a collar on a sequential class", changed(seq, [](Deal& d) { d.tranches[0].collar = {psa(100)}; }),
         "tranche A: only a PAC or a TAC has a collar"},
        {"a collar's bad speed", changed(pacDeal(), [](Deal& d) { d.tranches[0].collar[1] = psa(-5); }),
         "tranche P: collar: PSA must be 0 or above"},
        {"floaters that pay less", changed(fl, [](Deal& d) { at(d, "C").floaters[1].margin = 28.0; }),
         "tranches FL and IFL: their coupons pay 7.375 % on C's balance at an index of 5.5 %, not C's 7.5 %"},
        {"a floater without its cap", changed(fl, [](Deal& d) { at(d, "C").floaters[0].cap = INFINITY; }),
         "tranches FL and IFL: their coupons pay 7.725 % on C's balance at an index of 9.8 %, not C's 7.5 %"},
        {"an inverse floater below 0", changed(fl, [](Deal& d) { at(d, "C").floaters[1].floor = -5.0; }),
         "tranche IFL: its coupon falls to -0.9 % at an index of 9.8 %: give it a floor"},
        {"floaters' balances", changed(fl, [](Deal& d) { at(d, "C").floaters[0].balance = 70e6; }),
         "tranche C: its floaters' balances add up to 94,125,000, not its 96,500,000"},
        {"two floaters", changed(fl, [](Deal& d) { at(d, "C").floaters[1].kind = FloaterKind::floater; }),
         "tranche C: a class is cut into one floater and one inverse floater"},
        {"floaters without an index", changed(fl, [](Deal& d) { at(d, "C").index.clear(); }),
         "tranche C: a class cut into floaters needs an index"},
        {"an index without floaters", changed(seq, [](Deal& d) { d.tranches[0].index = {5.0}; }),
         "tranche A: an index is read only by a class cut into floaters"},
        {"an accrual class cut into floaters", changed(fl, [](Deal& d) { at(d, "C").kind = TrancheKind::accrual; }),
         "tranche C: only a sequential, support, PAC or TAC class can be cut into floaters"},
    };
    for (const Refused& c : cases) {
        EXPECT_EQ(dealProblem(c.deal), c.message) << c.what;
        try {
            DealWaterfall{c.deal};
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const std::invalid_argument& refusal) {
            EXPECT_EQ(refusal.what(), c.message) << c.what;
        }
    }
}

// A PAC above what its schedule can repay, 243,896,875.51 at 90-300 PSA
// (tests/reference/deal_figures.py), would never be retired on it.
TEST(DealProblem, APacBandItsScheduleCannotRetireIsRefused) {
    Deal deal = pacDeal();
    deal.tranches[0].balance = 250e6;
    deal.tranches[1].balance = 150e6;
    EXPECT_EQ(dealProblem(deal), "");
    EXPECT_THROW(
        {
            try {
                DealWaterfall{deal};
            } catch (const std::invalid_argument& refusal) {
                EXPECT_STREQ(refusal.what(),
                             "tranche P: its schedule at the collar repays only 243,896,875.51 of the 250,000,000 its "
                             "band holds");
                throw;
            }
        },
        std::invalid_argument);
}

// The deals the other tests run pass.
TEST(DealProblem, TheTextbookDealsAddUp) {
    for (const Deal& deal : {sequentialDeal(), accrualDeal(), pacDeal(), floaterDeal(), stripDeal()}) {
        EXPECT_EQ(dealProblem(deal), "");
    }
}

}  // namespace
}  // namespace zembranox::engine

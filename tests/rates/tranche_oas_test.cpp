// A deal's tranches on rate paths: a class holding the whole collateral is
// the pool; a PAC, whose schedule holds within its collar, pays less for the
// borrowers' option than the support class that absorbs their prepayments.
#include "rates/tranche_oas.hpp"

#include "engine/deals/textbook_deals.hpp"
#include "engine/flows/refinance_model.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zembranox::rates {
namespace {

using namespace engine;

const Settlement settled{{1999, 3, 1}, 45};

const RateScenarios& scenarios() {
    static const RateScenarios s(
        HullWhite(Curve::fromParYields({0.5, 1, 2, 5, 10, 30}, {4.6, 4.8, 5.0, 5.2, 6.0, 6.5}, 2), 0.05, 0.012), 256,
        4);
    return s;
}

TEST(TrancheOas, AClassHoldingTheWholeCollateralIsThePool) {
    const RefinanceModel refinancing({});
    const DealWaterfall deal(Deal{textbook::collateral(), {textbook::sequential("A", 400e6)}});
    const TrancheCashFlows a(deal, "A", refinancing);
    const OasFigures tranche = securityOas(a.security(settled), 101.0, scenarios());
    const OasFigures pool = poolOas({textbook::collateral(), settled, &refinancing}, 101.0, scenarios());
    EXPECT_NEAR(tranche.oas, pool.oas, 1e-9);
    EXPECT_NEAR(tranche.effectiveDuration, pool.effectiveDuration, 1e-9);
    const OasPrice back = priceAtSecurityOas(a.security(settled), tranche.oas, scenarios());
    EXPECT_NEAR(back.price, 101.0, 1e-9);
}

TEST(TrancheOas, ASupportClassPaysMoreForTheOptionThanItsPac) {
    const RefinanceModel refinancing({});
    const DealWaterfall deal(textbook::pacDeal());
    const OasFigures pac = securityOas(TrancheCashFlows(deal, "P", refinancing).security(settled), 100.0, scenarios());
    const OasFigures support =
        securityOas(TrancheCashFlows(deal, "S", refinancing).security(settled), 100.0, scenarios());
    EXPECT_GT(support.optionCost, pac.optionCost + 3 * std::hypot(support.stdError, pac.stdError))
        << support.optionCost << " " << pac.optionCost;
    EXPECT_THROW(TrancheCashFlows(deal, "Q", refinancing), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::rates

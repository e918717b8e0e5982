#include "rates/tranche_oas.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zembranox::rates {

TrancheCashFlows::TrancheCashFlows(const engine::DealWaterfall& deal, std::string_view tranche,
                                   const engine::PrepaymentModel& prepayment)
    : deal_(deal), prepayment_(prepayment) {
    deal_.run(scratch_, prepayment_);
    const auto& tranches = scratch_.tranches;
    const auto found = std::find_if(tranches.begin(), tranches.end(), [&](const auto& t) { return t.name == tranche; });
    if (found == tranches.end()) throw std::invalid_argument("the deal has no tranche " + std::string(tranche));
    index_ = static_cast<std::size_t>(found - tranches.begin());
    face_ = found->flows.startBalance;
    coupon_ = found->coupon;
}

int TrancheCashFlows::months() const { return deal_.deal().collateral.remainingMonths; }

void TrancheCashFlows::onPaths(std::span<double> cashFlows, std::span<const engine::RatePath> paths) const {
    const auto n = static_cast<std::size_t>(months());
    for (std::size_t p = 0; p < paths.size(); ++p) {
        deal_.run(scratch_, prepayment_, paths[p]);
        const auto& months = scratch_.tranches[index_].flows.months;
        for (std::size_t k = 0; k < n; ++k) cashFlows[p * n + k] = k < months.size() ? months[k].cashFlow : 0.0;
    }
}

OasSecurity TrancheCashFlows::security(const engine::Settlement& settlement) const {
    return {this, settlement, face_, coupon_};
}

}  // namespace zembranox::rates

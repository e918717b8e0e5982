#pragma once
// A deal's tranche priced on rate paths as a pool is: on each path the
// collateral's borrowers prepay by the path's mortgage rates, the deal's
// waterfall divides the collateral's flows, and the tranche's are
// discounted by the path. Prices are per 100 of the tranche's original
// balance (an IO's notional), its coupon accrued to settlement. A floater's
// index is the deal's, as its file states it, on every path.

#include "engine/deals/deal_waterfall.hpp"
#include "rates/oas.hpp"

#include <string_view>

namespace zembranox::rates {

class TrancheCashFlows final : public PathCashFlows {
public:
    // std::invalid_argument when the deal holds no tranche of that name (a
    // floater's piece is named as its own).
    TrancheCashFlows(const engine::DealWaterfall& deal, std::string_view tranche,
                     const engine::PrepaymentModel& prepayment);

    int months() const override;
    void onPaths(std::span<double> cashFlows, std::span<const engine::RatePath> paths) const override;
    // The tranche at settlement.
    OasSecurity security(const engine::Settlement& settlement) const;

private:
    const engine::DealWaterfall& deal_;
    const engine::PrepaymentModel& prepayment_;
    std::size_t index_ = 0;
    double face_ = 0.0;
    double coupon_ = 0.0;
    mutable engine::DealFlows scratch_;  // one path's, reused: one object a thread
};

}  // namespace zembranox::rates

#pragma once
// A deal's flows at a prepayment model: the collateral's as the pass-through
// makes them, and each tranche's in the same cash-flow shape, so that a
// tranche is timed, summed and priced as a pool is. The schedules of the
// PACs and TACs are worked out once, when the deal is made ready; each run
// then divides one month of the collateral at a time.
//
// A month's interest: each class is paid its coupon on its balance before
// the month, but an accrual class while a class listed before it is still
// outstanding: its coupon is added to its balance and paid as principal to
// the classes listed before it (the scheduled ones to their schedules, the
// others in turn), and what they cannot take is paid to it as interest. An
// IO strip is paid its coupon on its notional; the residual the
// collateral's interest that is left.
//
// A month's principal: the principal-only strips take their shares of the
// collateral's; the rest goes to the scheduled bands down to their scheduled
// balances, each band's classes in the order of the list (PACs, then TACs),
// then to the sequential, support and accrual classes in the order of the
// list, then to the TAC bands and the PAC bands beyond their schedules, then
// to the residual. A class cut into floaters pays its principal to its
// pieces in proportion to their balances.

#include "engine/deals/deal.hpp"
#include "engine/flows/cash_flows.hpp"
#include "engine/flows/prepayment_model.hpp"

#include <memory>
#include <string>
#include <vector>

namespace zembranox::engine {

// What a holder can own: a tranche, or a piece of a class cut into floaters.
struct TrancheFlows {
    std::string name;
    bool notional = false;  // an IO: its balance is a notional, never paid
    double coupon = 0.0;    // percent: the first month's, at which interest accrues before it
    CashFlows flows;        // balance, principal, interest, accrued and cash flow; the rest 0
};

struct DealFlows {
    CashFlows collateral;
    std::vector<TrancheFlows> tranches;  // in the deal's order, a class cut into floaters as its two pieces
};

class DealWaterfall {
public:
    // std::invalid_argument with dealProblem's sentence, or when a band's
    // schedule at its collar does not retire the band.
    explicit DealWaterfall(Deal deal);
    ~DealWaterfall();
    DealWaterfall(DealWaterfall&&) noexcept;
    DealWaterfall& operator=(DealWaterfall&&) noexcept;

    const Deal& deal() const;
    // Every month of the collateral's term.
    void run(DealFlows& flows, const PrepaymentModel& prepayment, const RatePath& path = {}) const;

    struct Plan;

private:
    std::unique_ptr<const Plan> plan_;
};

}  // namespace zembranox::engine

#pragma once
// The month-by-month flows of a pass-through: each month the scheduled
// principal is what the level payment at the gross coupon over the months
// left repays, the prepayment is the month's SMM of the balance left after
// it, the holder's interest is the net coupon on the balance before the
// month and the servicing the rest of the gross. The last month repays what
// is left. All double.

#include "engine/flows/cash_flows.hpp"
#include "engine/flows/pool_terms.hpp"
#include "engine/flows/prepayment_model.hpp"

#include <span>

namespace zembranox::engine {

// std::invalid_argument for terms poolTermsProblem refuses.
void passThroughFlows(CashFlows& flows, const PoolTerms& terms, const PrepaymentModel& model,
                      const RatePath& path = {});
// The same at monthly coupons of the caller's own.
void passThroughFlows(CashFlows& flows, const PoolTerms& terms, const MonthlyCoupons& coupons,
                      const PrepaymentModel& model, const RatePath& path = {});

// The holder's cash flows alone of one pool on many rate paths at once, the
// paths in lockstep month by month (a month's prepayment waits on the
// balance the month before left, so one path alone waits on each of its
// model's answers; side by side the paths' answers overlap): path p's month k
// at [p x months + k - 1]. The figures are passThroughFlows' to the bit.
void passThroughCashFlows(std::span<double> cashFlows, const PoolTerms& terms, const PrepaymentModel& model,
                          std::span<const RatePath> paths);

}  // namespace zembranox::engine

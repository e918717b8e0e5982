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

namespace zembranox::engine {

// std::invalid_argument for terms poolTermsProblem refuses.
void passThroughFlows(CashFlows& flows, const PoolTerms& terms, const PrepaymentModel& model,
                      const RatePath& path = {});
// The same at monthly coupons of the caller's own.
void passThroughFlows(CashFlows& flows, const PoolTerms& terms, const MonthlyCoupons& coupons,
                      const PrepaymentModel& model, const RatePath& path = {});

}  // namespace zembranox::engine

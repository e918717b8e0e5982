#pragma once
// What a prepayment model is told of month k of a pool's flows.

#include "engine/flows/pool_terms.hpp"
#include "engine/flows/prepayment_model.hpp"

#include <algorithm>

namespace zembranox::engine {

inline PoolMonth monthState(const PoolTerms& terms, const RatePath& path, int k, double balanceBefore) {
    PoolMonth m;
    m.month = k;
    m.loanAge = terms.age + k;
    m.factor = balanceBefore / terms.balance;
    m.grossCoupon = terms.grossCoupon;
    if (path.firstCalendarMonth > 0) m.calendarMonth = (path.firstCalendarMonth - 1 + k - 1) % 12 + 1;
    if (!path.mortgageRates.empty()) {
        m.mortgageRate = path.mortgageRates[std::min(static_cast<std::size_t>(k - 1), path.mortgageRates.size() - 1)];
    }
    return m;
}

}  // namespace zembranox::engine

#pragma once
// Asset-backed pools (car loans and the like) quote prepayment in the ABS
// convention: X % ABS prepays, each month, X % of the loans first in the pool,
// a constant number of loans, so the monthly rate rises as the pool shrinks:
// SMM = 100 ABS / (100 - ABS (MONTH - 1)). Between two factors the loans left
// in count are 1 - ABS AGE / 100 of those at origination, so F = that x BAL.

#include "engine/history/factor_speeds.hpp"

#include <optional>
#include <string_view>

namespace zembranox::engine {

struct AbsSpeed {
    FactorSpeedEnd end = FactorSpeedEnd::found;
    std::optional<double> abs;  // percent; empty without a loan age, or when the factors give none
};

// The ABS between the pool's two factors `months` apart, from its loans' age at the first.
AbsSpeed historicalAbs(const PoolRecord& pool, int months = 1);
std::string_view absSpeedMessage(const AbsSpeed& speed);

}  // namespace zembranox::engine

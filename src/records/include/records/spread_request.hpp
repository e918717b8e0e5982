#pragma once
// A pool row against a curve, as a CSV row or the Python keywords give it:
// its spreads at a price (`z_spread` and `spread_to_curve`, basis points), or
// its price at a Z-spread (`price`, clean, and `accrued`, per 100 of current
// face). The pool's fields are pool_request's price fields (settle, delay,
// gross, net, wam, age, speed, factor, the default assumption), with
// exactly one of price, yield and mortgage_yield for the spreads, and
// z_spread for the price. The Z-spread is added to the curve's zero rates in
// `compounding`; each month's flow sits on the curve at its payment date.

#include "records/pool_request.hpp"
#include "rates/compounding.hpp"
#include "rates/curve.hpp"

#include <span>
#include <string_view>

namespace zembranox::records {

enum class SpreadComputation { spreads, priceAtSpread };

std::span<const std::string_view> spreadInputNames(SpreadComputation computation);
std::span<const PoolColumn> spreadOutputColumns(SpreadComputation computation);

// Fields are matched by name without regard to case; others are ignored.
// The answer's one row holds the figures in column order, or its problem says why none.
PoolAnswer computeSpread(SpreadComputation computation, std::span<const PoolField> fields, const rates::Curve& curve,
                         rates::Compounding compounding);

}  // namespace zembranox::records

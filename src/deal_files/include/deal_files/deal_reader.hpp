#pragma once
// A deal file, JSON in the shape of the Python dict:
//
//     {"collateral": {"balance": 400000000, "gross": 8.125, "net": 7.5, "wam": 357, "age": 3,
//                     "settle": "2024-03-12", "delay": 55},
//      "tranches": [{"name": "A", "balance": 194500000, "coupon": 7.5, "type": "sequential"},
//                   {"name": "P", "balance": 243800000, "coupon": 7.5, "type": "pac",
//                    "collar": ["90 PSA", "300 PSA"]}, ...]}
//
// The collateral's age defaults to 0, and settle and delay are read only
// when a price is asked. A tranche's type is one of engine::trancheKindNames
// (sequential when absent); a TAC's collar may be one speed alone. A class
// cut into floaters has "index" (a rate, or one a month) and "floaters":
// two objects with name, type ("floater" or "inverse_floater"), balance,
// margin, multiplier (1 when absent), floor (0) and cap (none). An IO's
// balance is its notional, the collateral's when absent; a residual's is
// what the other classes leave. Anything else is refused by name.

#include "engine/conventions/settlement.hpp"
#include "engine/deals/deal.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace zembranox::deal_files {

struct DealReading {
    std::optional<engine::Deal> deal;              // one dealProblem passes
    std::optional<engine::Settlement> settlement;  // when the collateral gives settle and delay
    std::string problem;                           // why the text is no deal; empty when it is one
};

DealReading readDeal(std::string_view json);

}  // namespace zembranox::deal_files

#pragma once
// One pool computation from named text fields, as a CSV row or the Python
// keywords give them: the columns each computation reads, the figures it
// writes (by name, with the decimals the batch tool prints), and the
// computation itself. A blank field is an absent one. The batch tool and the
// Python module both stand on it, so they read and refuse alike.
//
// Fields: settle (YYYY-MM-DD), delay (stated days), gross, net (percent),
// wam, age (months), speed ("150 PSA", "6 CPR", "0.5 SMM", or monthly SMMs
// in percent separated by ';' or blanks), price (clean, per 100 of current
// face), yield (bond-equivalent, percent), mortgage_yield (percent), factor,
// balance, shift_bp, model ("psa" or "cpr"), horizon (YYYY-MM-DD),
// reinvestment and horizon_yield (bond-equivalent, percent); for price, a
// default rate ("100 SDA", "2 CDR", "0.5 MDR") with lag (months to
// liquidation), severity (percent lost) and advanced (yes, the default, or no).

#include "engine/pricing/pool_pricing.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zembranox::records {

enum class PoolComputation { price, flows, implied, totalReturn };

struct PoolColumn {
    std::string_view name;
    int decimals;  // -1: the implied speed's own, 2 for CPR and 1 for PSA
};

struct PoolField {
    std::string_view name;
    std::string_view text;
};

struct PoolAnswer {
    std::string problem;                   // why nothing was computed; empty when it was
    std::vector<std::vector<double>> rows;  // the figures in column order: a row per month for flows, else one
    std::string verdict;                   // implied: "found", "below-range", "above-range", "every-speed"
    std::string message;                   // why a figure is missing (implied: no speed found); empty when none is
    int speedDecimals = 2;                 // implied: 2 for CPR, 1 for PSA
};

// "price", "flows", "implied", "total-return"; false when `name` is none of them.
bool poolComputationNamed(std::string_view name, PoolComputation& computation);
std::string_view poolComputationName(PoolComputation computation);

std::span<const std::string_view> poolInputNames(PoolComputation computation);
std::span<const PoolColumn> poolOutputColumns(PoolComputation computation);

// The figures of a priced pool (or of any flows priced as one) in the order
// of poolOutputColumns(PoolComputation::price).
std::vector<double> pricingFigures(const engine::PoolPricing& p);

// Fields are matched by name without regard to case; names that are no input
// of the computation are ignored.
PoolAnswer computePool(PoolComputation computation, std::span<const PoolField> fields);

}  // namespace zembranox::records

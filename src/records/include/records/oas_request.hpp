#pragma once
// A pool row against rate paths, as a CSV row or the Python keywords give
// it: its OAS at a clean price (`oas`, `z_spread`, `option_cost`, basis
// points; `effective_duration`, `effective_convexity`; `std_error`, basis
// points; and a `key_rate_<tenor>` duration for each key tenor asked), or its
// price at an OAS (`price`, `accrued`, per 100 of current face, and
// `std_error` of the price). Fields: settle, delay, gross, net, wam, age,
// factor (1 when blank: the pool's face, and its factor for burnout), price
// or oas, and speed when the setup gives no model that answers to rates.

#include "engine/flows/refinance_model.hpp"
#include "rates/oas.hpp"
#include "records/pool_request.hpp"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zembranox::records {

enum class OasComputation { oas, priceAtOas };

// What every row of a book is priced against.
struct OasSetup {
    std::shared_ptr<const rates::RateScenarios> scenarios;
    std::optional<engine::RefinanceParameters> refinance;  // none: each row's speed
    rates::OasOptions options;
};

std::span<const std::string_view> oasInputNames(OasComputation computation);

// The figures' columns; the key rates' are named for the setup's tenors.
class OasColumns {
public:
    OasColumns(OasComputation computation, const OasSetup& setup);
    std::span<const PoolColumn> columns() const { return columns_; }

private:
    std::vector<std::string> names_;
    std::vector<PoolColumn> columns_;
};

// Fields are matched by name without regard to case; others are ignored.
PoolAnswer computeOas(OasComputation computation, std::span<const PoolField> fields, const OasSetup& setup);

// Every row, on up to `jobs` threads (0: one a core), answers in row order:
// the same figures whatever the jobs.
std::vector<PoolAnswer> computeOasBook(OasComputation computation,
                                       const std::vector<std::vector<PoolField>>& rows, const OasSetup& setup,
                                       int jobs);

}  // namespace zembranox::records

#pragma once
// A pool's option-adjusted spread: the one spread s over every path's short
// rates (continuously compounded, so that a flow at t on a path is
// discounted by the path's discount factor times e^(-s t)) at which the
// average over the paths of the discounted flows is the full price. The
// borrowers' prepayments on each path come from its mortgage rates through
// the prepayment model; a model that ignores rates gives the same flows on
// every path. Beside it: the Z-spread of the flows on the curve's forward
// path (continuously compounded too, so that with no volatility the two are
// one), the option cost (Z-spread less OAS), the effective duration and
// convexity from the curve shifted down and up in parallel at the same OAS
// (the same normals on each), key-rate durations from triangular shifts of
// the zero rates at the tenors asked, and the standard error of the OAS from
// the spread of the antithetic pairs' prices. Spreads in basis points.
//
// Every sum runs over the paths in their order, so the same scenarios give
// the same figures to the bit whichever thread prices the pool.

#include "engine/conventions/settlement.hpp"
#include "engine/flows/pool_terms.hpp"
#include "engine/flows/prepayment_model.hpp"
#include "rates/rate_scenarios.hpp"

#include <span>
#include <vector>

namespace zembranox::rates {

struct OasPool {
    engine::PoolTerms terms;
    engine::Settlement settlement;
    const engine::PrepaymentModel* prepayment = nullptr;
};

// What a holder is paid on rate paths, month by month: a pool's
// pass-through, a deal's tranche. Any of them is priced on the same paths.
class PathCashFlows {
public:
    virtual ~PathCashFlows() = default;
    virtual int months() const = 0;
    // Path p's month k at [p x months() + k - 1], each path's mortgage rates given.
    virtual void onPaths(std::span<double> cashFlows, std::span<const engine::RatePath> paths) const = 0;
};

struct OasSecurity {
    const PathCashFlows* flows = nullptr;
    engine::Settlement settlement;
    double face = 1.0;    // a price is per 100 of it
    double coupon = 0.0;  // percent, accrued from the first of the month to settlement (30/360)
};

struct OasOptions {
    double shiftBp = 25.0;                // the parallel shift of the effective measures
    std::vector<double> keyRateTenors;    // years, increasing; none for no key-rate profile
};

struct OasFigures {
    double oas = 0.0;                 // bp
    double zSpread = 0.0;             // bp
    double optionCost = 0.0;          // bp
    double effectiveDuration = 0.0;   // years
    double effectiveConvexity = 0.0;  // years squared over 100, as the standard's measures print it
    double stdError = 0.0;            // bp, of the OAS
    double fullPrice = 0.0;           // per 100 of current face
    std::vector<double> keyRateDurations;  // years, at each tenor asked
};

struct OasPrice {
    double price = 0.0;     // clean, per 100 of current face
    double accrued = 0.0;   // per 100 of current face
    double stdError = 0.0;  // of the price
};

// Empty when the options can be used.
std::string_view oasOptionsProblem(const OasOptions& options);

// std::invalid_argument for terms, settlement, price or options that are
// refused; engine::ArithmeticFailure when no spread gives the price.
OasFigures poolOas(const OasPool& pool, double cleanPrice, const RateScenarios& scenarios,
                   const OasOptions& options = {});
OasPrice priceAtPoolOas(const OasPool& pool, double oasBp, const RateScenarios& scenarios);
OasFigures securityOas(const OasSecurity& security, double cleanPrice, const RateScenarios& scenarios,
                       const OasOptions& options = {});
OasPrice priceAtSecurityOas(const OasSecurity& security, double oasBp, const RateScenarios& scenarios);

}  // namespace zembranox::rates

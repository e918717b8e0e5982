#include "records/oas_request.hpp"

#include "records/parallel_analysis.hpp"
#include "records/pool_fields.hpp"

#include <cmath>
#include <sstream>

namespace zembranox::records {

namespace {
using namespace engine;

constexpr std::string_view oasInputs[] = {"settle", "delay", "gross", "net", "wam", "age", "factor", "price", "speed"};
constexpr std::string_view priceInputs[] = {"settle", "delay", "gross", "net", "wam", "age", "factor", "oas", "speed"};
constexpr PoolColumn oasColumns[] = {{"oas", 3},
                                     {"z_spread", 3},
                                     {"option_cost", 3},
                                     {"effective_duration", 4},
                                     {"effective_convexity", 4},
                                     {"std_error", 3}};
constexpr PoolColumn priceColumns[] = {{"price", 6}, {"accrued", 6}, {"std_error", 6}};

// The tenor as a column name takes it: 2, 0.5, 7.25.
std::string tenorName(double tenor) {
    std::ostringstream out;
    out << tenor;
    return "key_rate_" + out.str();
}

// The row's pool and the model its borrowers prepay by: the setup's, at the
// row's factor, or the row's speed.
struct RowPool {
    PoolTerms terms;
    Settlement settlement;
    std::unique_ptr<PrepaymentModel> prepayment;
};

RowPool rowPool(const PoolFields& f, const OasSetup& setup) {
    if (!setup.refinance) {
        PoolAtSpeed pool = poolAtSpeed(f, "factor");
        return {pool.terms, settlementOf(f), std::move(pool.prepayment)};
    }
    const double factor = f.number("factor", 1.0);
    RowPool row{poolOf(f, factor), settlementOf(f), {}};
    if (!(factor > 0.0 && factor <= 1.0)) refuse("factor", "must be above 0 and at most 1");
    RefinanceParameters p = *setup.refinance;
    p.startFactor = factor;
    row.prepayment = std::make_unique<RefinanceModel>(p);
    return row;
}

PoolAnswer oasAnswer(const PoolFields& f, const OasSetup& setup) {
    const RowPool row = rowPool(f, setup);
    const rates::OasFigures o = rates::poolOas({row.terms, row.settlement, row.prepayment.get()}, f.number("price"),
                                               *setup.scenarios, setup.options);
    PoolAnswer a;
    std::vector<double> figures{o.oas, o.zSpread, o.optionCost, o.effectiveDuration, o.effectiveConvexity, o.stdError};
    figures.insert(figures.end(), o.keyRateDurations.begin(), o.keyRateDurations.end());
    a.rows.push_back(std::move(figures));
    return a;
}

PoolAnswer priceAnswer(const PoolFields& f, const OasSetup& setup) {
    const RowPool row = rowPool(f, setup);
    const rates::OasPrice p =
        rates::priceAtPoolOas({row.terms, row.settlement, row.prepayment.get()}, f.number("oas"), *setup.scenarios);
    PoolAnswer a;
    a.rows.push_back({p.price, p.accrued, p.stdError});
    return a;
}
}  // namespace

std::span<const std::string_view> oasInputNames(OasComputation computation) {
    return computation == OasComputation::oas ? std::span<const std::string_view>(oasInputs)
                                              : std::span<const std::string_view>(priceInputs);
}

OasColumns::OasColumns(OasComputation computation, const OasSetup& setup) {
    if (computation == OasComputation::priceAtOas) {
        columns_.assign(std::begin(priceColumns), std::end(priceColumns));
        return;
    }
    columns_.assign(std::begin(oasColumns), std::end(oasColumns));
    for (const double tenor : setup.options.keyRateTenors) names_.push_back(tenorName(tenor));
    for (const std::string& name : names_) columns_.push_back({name, 4});
}

PoolAnswer computeOas(OasComputation computation, std::span<const PoolField> fields, const OasSetup& setup) {
    const PoolFields f(fields);
    return answerOrProblem([&] {
        return computation == OasComputation::oas ? oasAnswer(f, setup) : priceAnswer(f, setup);
    });
}

std::vector<PoolAnswer> computeOasBook(OasComputation computation, const std::vector<std::vector<PoolField>>& rows,
                                       const OasSetup& setup, int jobs) {
    std::vector<PoolAnswer> answers(rows.size());
    // A pool's paths take milliseconds: one at a time, so the threads finish together.
    forEachInParallel(
        rows.size(), jobs, [&](std::size_t i, engine::Schedule&) { answers[i] = computeOas(computation, rows[i], setup); },
        1);
    return answers;
}

}  // namespace zembranox::records

#include "records/spread_request.hpp"

#include "records/pool_fields.hpp"

#include "engine/flows/pass_through.hpp"
#include "rates/pool_spreads.hpp"

namespace zembranox::records {

namespace {
using namespace engine;

constexpr std::string_view spreadInputs[] = {"settle", "delay", "gross",   "net", "wam",      "age",
                                             "speed",  "price", "yield",   "mortgage_yield", "factor",
                                             "default", "lag",  "severity", "advanced"};
constexpr std::string_view priceInputs[] = {"settle", "delay", "gross",   "net",      "wam",      "age", "speed",
                                            "z_spread", "factor", "default", "lag", "severity", "advanced"};
constexpr PoolColumn spreadColumns[] = {{"z_spread", 3}, {"spread_to_curve", 3}};
constexpr PoolColumn priceColumns[] = {{"price", 6}, {"accrued", 6}};

// The pool's flows as the fields give them, at their speed, under defaults when the row gives them.
struct RowFlows {
    CashFlows flows;
    double netCoupon = 0.0;
    Settlement settlement;
};

RowFlows rowFlows(const PoolFields& f) {
    const PoolAtSpeed pool = poolAtSpeed(f, "factor");
    const std::optional<DefaultTerms> defaulted = defaultTermsOf(f, pool.terms);
    RowFlows row{{}, pool.terms.netCoupon, settlementOf(f)};
    if (defaulted) {
        DefaultRun run;
        defaultFlows(run, *defaulted, *pool.prepayment);
        row.flows = std::move(run.holder);
    } else {
        passThroughFlows(row.flows, pool.terms, *pool.prepayment);
    }
    return row;
}

PoolAnswer spreadsAnswer(const PoolFields& f, const rates::Curve& curve, rates::Compounding compounding) {
    const RowFlows row = rowFlows(f);
    const PoolQuote quote = quoteOf(f);
    const double price =
        quote.kind == QuoteKind::price ? quote.value : priceFlows(row.flows, row.netCoupon, row.settlement, quote).price;
    const rates::PoolSpreads s = rates::poolSpreads(row.flows, row.netCoupon, row.settlement, price, curve, compounding);
    PoolAnswer a;
    a.rows.push_back({s.zSpread, s.spreadToCurve});
    return a;
}

PoolAnswer priceAnswer(const PoolFields& f, const rates::Curve& curve, rates::Compounding compounding) {
    const RowFlows row = rowFlows(f);
    const rates::PoolAtSpread p =
        rates::priceAtPoolZSpread(row.flows, row.netCoupon, row.settlement, f.number("z_spread"), curve, compounding);
    PoolAnswer a;
    a.rows.push_back({p.price, p.accrued});
    return a;
}
}  // namespace

std::span<const std::string_view> spreadInputNames(SpreadComputation computation) {
    return computation == SpreadComputation::spreads ? std::span<const std::string_view>(spreadInputs)
                                                     : std::span<const std::string_view>(priceInputs);
}

std::span<const PoolColumn> spreadOutputColumns(SpreadComputation computation) {
    return computation == SpreadComputation::spreads ? std::span<const PoolColumn>(spreadColumns)
                                                     : std::span<const PoolColumn>(priceColumns);
}

PoolAnswer computeSpread(SpreadComputation computation, std::span<const PoolField> fields, const rates::Curve& curve,
                         rates::Compounding compounding) {
    const PoolFields f(fields);
    return answerOrProblem([&] {
        return computation == SpreadComputation::spreads ? spreadsAnswer(f, curve, compounding)
                                                         : priceAnswer(f, curve, compounding);
    });
}

}  // namespace zembranox::records

#include "records/pool_request.hpp"

#include "records/pool_fields.hpp"

#include "engine/flows/pass_through.hpp"
#include "engine/pricing/implied_speed.hpp"
#include "engine/pricing/total_return.hpp"
#include "engine/text/plain_text.hpp"

#include <cmath>

namespace zembranox::records {

namespace {
using namespace engine;

constexpr std::string_view priceInputs[] = {"settle", "delay", "gross", "net", "wam", "age", "speed", "price",
                                            "yield", "mortgage_yield", "factor", "shift_bp", "default", "lag",
                                            "severity", "advanced"};
constexpr std::string_view flowInputs[] = {"gross", "net", "wam", "age", "speed", "balance"};
constexpr std::string_view impliedInputs[] = {"settle", "delay", "gross", "net", "wam", "age", "price", "yield", "model"};
constexpr std::string_view returnInputs[] = {"settle", "delay", "gross", "net", "wam", "age", "speed", "price", "yield",
                                             "mortgage_yield", "factor", "horizon", "reinvestment", "horizon_yield"};

constexpr PoolColumn priceColumns[] = {{"price", 6},
                                       {"accrued", 6},
                                       {"yield", 5},
                                       {"mortgage_yield", 5},
                                       {"average_life", 5},
                                       {"macaulay_duration", 5},
                                       {"modified_duration", 5},
                                       {"convexity", 6},
                                       {"effective_duration", 5},
                                       {"effective_convexity", 6}};
constexpr PoolColumn flowColumns[] = {{"month", 0},    {"end_balance", 10},   {"scheduled", 10}, {"prepaid", 10},
                                      {"interest", 10}, {"servicing", 10}, {"cash_flow", 10}};
constexpr PoolColumn impliedColumns[] = {{"speed", -1}};
constexpr PoolColumn returnColumns[] = {{"months_held", 0},     {"horizon_factor", 10}, {"sale_price", 6},
                                        {"horizon_value", 6},   {"total_return", 5},    {"bond_equivalent_return", 5}};

PoolAnswer priceAnswer(const PoolFields& f) {
    const PoolAtSpeed pool = poolAtSpeed(f, "factor");
    const std::optional<DefaultTerms> defaulted = defaultTermsOf(f, pool.terms);
    const Settlement settlement = settlementOf(f);
    const PoolQuote quote = quoteOf(f);
    const double shiftBp = f.number("shift_bp", 10.0);
    const PoolPricing p = defaulted ? priceWithDefaults(*defaulted, *pool.prepayment, settlement, quote, shiftBp)
                                    : pricePool(pool.terms, *pool.prepayment, settlement, quote, shiftBp);
    PoolAnswer a;
    a.rows.push_back(pricingFigures(p));
    a.message = std::string(p.effective.problem);
    return a;
}

PoolAnswer flowsAnswer(const PoolFields& f) {
    const PoolAtSpeed pool = poolAtSpeed(f, "balance");
    CashFlows flows;
    passThroughFlows(flows, pool.terms, *pool.prepayment);
    PoolAnswer a;
    for (int k = 1; k <= flows.count(); ++k) {
        const CashFlowMonth& m = flows.month(k);
        a.rows.push_back({static_cast<double>(k), m.balance, m.scheduled, m.prepaid, m.interest, m.servicing,
                          m.cashFlow});
    }
    return a;
}

PoolAnswer impliedAnswer(const PoolFields& f) {
    const auto model = f.text("model");
    if (model && !sameLetters(*model, "psa") && !sameLetters(*model, "cpr")) refuse("model", "must be psa or cpr");
    const SpeedUnit unit = model && sameLetters(*model, "cpr") ? SpeedUnit::cpr : SpeedUnit::psa;
    const ImpliedSpeed implied =
        impliedPoolSpeed(poolOf(f, 1.0), settlementOf(f), f.number("price"), f.number("yield"), unit);
    PoolAnswer a;
    a.verdict = std::string(verdictName(implied.end));
    a.message = std::string(impliedSpeedMessage(implied));
    a.speedDecimals = unit == SpeedUnit::cpr ? 2 : 1;
    a.rows.push_back({implied.end == ImpliedSpeedEnd::found ? implied.speed : std::nan("")});
    return a;
}

PoolAnswer returnAnswer(const PoolFields& f) {
    const PoolAtSpeed pool = poolAtSpeed(f, "factor");
    const Settlement settlement = settlementOf(f);
    const PoolQuote quote = quoteOf(f);
    // Sold at the yield bought at unless a horizon yield is given.
    const double bought = pricePool(pool.terms, *pool.prepayment, settlement, quote).bondEquivalentYield;
    const Horizon horizon{f.date("horizon"), f.number("reinvestment"), f.number("horizon_yield", bought)};
    check(horizonProblem(horizon, pool.terms, settlement));
    const TotalReturn r = totalReturn(pool.terms, *pool.prepayment, settlement, quote, horizon);
    PoolAnswer a;
    a.rows.push_back({static_cast<double>(r.monthsHeld), r.horizonFactor, r.salePrice, r.horizonValue, r.totalReturn,
                      r.bondEquivalentReturn});
    a.message = std::string(r.message);
    return a;
}
}  // namespace

bool poolComputationNamed(std::string_view name, PoolComputation& computation) {
    for (const PoolComputation c :
         {PoolComputation::price, PoolComputation::flows, PoolComputation::implied, PoolComputation::totalReturn}) {
        if (name == poolComputationName(c)) {
            computation = c;
            return true;
        }
    }
    return false;
}

std::string_view poolComputationName(PoolComputation computation) {
    switch (computation) {
    case PoolComputation::price: return "price";
    case PoolComputation::flows: return "flows";
    case PoolComputation::implied: return "implied";
    case PoolComputation::totalReturn: return "total-return";
    }
    return {};
}

std::span<const std::string_view> poolInputNames(PoolComputation computation) {
    switch (computation) {
    case PoolComputation::price: return priceInputs;
    case PoolComputation::flows: return flowInputs;
    case PoolComputation::implied: return impliedInputs;
    case PoolComputation::totalReturn: return returnInputs;
    }
    return {};
}

std::vector<double> pricingFigures(const PoolPricing& p) {
    return {p.price, p.accrued, p.bondEquivalentYield, p.mortgageYield, p.measures.averageLife,
            p.measures.macaulayDuration, p.measures.modifiedDuration, p.measures.convexity,
            p.effective.duration, p.effective.convexity};
}

std::span<const PoolColumn> poolOutputColumns(PoolComputation computation) {
    switch (computation) {
    case PoolComputation::price: return priceColumns;
    case PoolComputation::flows: return flowColumns;
    case PoolComputation::implied: return impliedColumns;
    case PoolComputation::totalReturn: return returnColumns;
    }
    return {};
}

PoolAnswer computePool(PoolComputation computation, std::span<const PoolField> fields) {
    const PoolFields f(fields);
    return answerOrProblem([&] {
        switch (computation) {
        case PoolComputation::price: return priceAnswer(f);
        case PoolComputation::flows: return flowsAnswer(f);
        case PoolComputation::implied: return impliedAnswer(f);
        case PoolComputation::totalReturn: return returnAnswer(f);
        }
        return PoolAnswer{};
    });
}

}  // namespace zembranox::records

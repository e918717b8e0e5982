#include "records/pool_request.hpp"

#include "records/cell_text.hpp"

#include "engine/flows/pass_through.hpp"
#include "engine/numerics/arithmetic_failure.hpp"
#include "engine/pricing/implied_speed.hpp"
#include "engine/pricing/pool_pricing.hpp"
#include "engine/pricing/total_return.hpp"
#include "engine/text/plain_text.hpp"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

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

// A row's problem, thrown from wherever it is found.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(std::string_view field, std::string_view why) {
    throw Refusal(std::string(field) + ": " + std::string(why));
}

// The value of a cell read whole; a cell of another kind refuses the row.
template <typename Value>
Value valueOf(std::string_view name, CellReading<Value> cell) {
    if (!cell.value) refuse(name, cell.problem);
    return std::move(*cell.value);
}

class Fields {
public:
    explicit Fields(std::span<const PoolField> fields) : fields_(fields) {}

    std::optional<std::string_view> text(std::string_view name) const {
        for (const PoolField& f : fields_) {
            if (sameLetters(trimmed(f.name), name) && !trimmed(f.text).empty()) return trimmed(f.text);
        }
        return {};
    }

    std::string_view required(std::string_view name) const {
        const auto t = text(name);
        if (!t) refuse(name, "missing");
        return *t;
    }

    double number(std::string_view name) const { return valueOf(name, numberCell(required(name))); }
    double number(std::string_view name, double otherwise) const {
        const auto t = text(name);
        return t ? valueOf(name, numberCell(*t)) : otherwise;
    }

    int whole(std::string_view name, std::optional<int> otherwise = {}) const {
        const auto t = text(name);
        if (!t && otherwise) return *otherwise;
        return valueOf(name, wholeCell(required(name)));
    }

    Date date(std::string_view name) const { return valueOf(name, dateCell(required(name))); }

private:
    std::span<const PoolField> fields_;
};

void check(std::string_view problem) {
    if (!problem.empty()) throw Refusal(std::string(problem));
}

PoolTerms poolOf(const Fields& f, double face) {
    const PoolTerms terms{face, f.number("gross"), f.number("net"), f.whole("wam"), f.whole("age", 0)};
    check(poolTermsProblem(terms));
    return terms;
}

Settlement settlementOf(const Fields& f) {
    const Settlement s{f.date("settle"), f.whole("delay")};
    check(settlementProblem(s));
    return s;
}

// Exactly one of price, yield and mortgage_yield.
PoolQuote quoteOf(const Fields& f) {
    const std::string_view names[] = {"price", "yield", "mortgage_yield"};
    const QuoteKind kinds[] = {QuoteKind::price, QuoteKind::bondEquivalentYield, QuoteKind::mortgageYield};
    std::optional<PoolQuote> quote;
    for (int q = 0; q < 3; ++q) {
        if (!f.text(names[q])) continue;
        if (quote) throw Refusal("give exactly one of price, yield and mortgage_yield");
        quote = PoolQuote{kinds[q], f.number(names[q])};
    }
    if (!quote) throw Refusal("give exactly one of price, yield and mortgage_yield");
    check(poolQuoteProblem(*quote));
    return *quote;
}

// The default model's terms when the row gives a default rate; the lag and
// the severity must then be stated, and advancing is assumed unless denied.
std::optional<DefaultTerms> defaultTermsOf(const Fields& f, const PoolTerms& pool) {
    const auto rate = f.text("default");
    if (!rate) {
        for (const std::string_view name : {"lag", "severity", "advanced"}) {
            if (f.text(name)) refuse("default", "missing, though " + std::string(name) + " is given");
        }
        return {};
    }
    const DefaultTerms terms{pool, valueOf("default", defaultRateCell(*rate)), f.whole("lag"), f.number("severity"),
                             f.text("advanced") ? valueOf("advanced", flagCell(*f.text("advanced"))) : true};
    check(defaultTermsProblem(terms));
    return terms;
}

// A pool, its face read from `faceField` (1 when blank), and the model of
// the speed it runs at.
struct PoolAtSpeed {
    PoolTerms terms;
    std::unique_ptr<PrepaymentModel> prepayment;
};

PoolAtSpeed poolAtSpeed(const Fields& f, std::string_view faceField) {
    PoolAtSpeed pool{poolOf(f, f.number(faceField, 1.0)), {}};
    const Speed speed = valueOf("speed", speedCell(f.required("speed")));
    check(speedProblem(speed));
    pool.prepayment = speedModel(speed);
    return pool;
}

PoolAnswer priceAnswer(const Fields& f) {
    const PoolAtSpeed pool = poolAtSpeed(f, "factor");
    const std::optional<DefaultTerms> defaulted = defaultTermsOf(f, pool.terms);
    const Settlement settlement = settlementOf(f);
    const PoolQuote quote = quoteOf(f);
    const double shiftBp = f.number("shift_bp", 10.0);
    const PoolPricing p = defaulted ? priceWithDefaults(*defaulted, *pool.prepayment, settlement, quote, shiftBp)
                                    : pricePool(pool.terms, *pool.prepayment, settlement, quote, shiftBp);
    PoolAnswer a;
    a.rows.push_back({p.price, p.accrued, p.bondEquivalentYield, p.mortgageYield, p.measures.averageLife,
                      p.measures.macaulayDuration, p.measures.modifiedDuration, p.measures.convexity,
                      p.effective.duration, p.effective.convexity});
    return a;
}

PoolAnswer flowsAnswer(const Fields& f) {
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

PoolAnswer impliedAnswer(const Fields& f) {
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

PoolAnswer returnAnswer(const Fields& f) {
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
    const Fields f(fields);
    try {
        switch (computation) {
        case PoolComputation::price: return priceAnswer(f);
        case PoolComputation::flows: return flowsAnswer(f);
        case PoolComputation::implied: return impliedAnswer(f);
        case PoolComputation::totalReturn: return returnAnswer(f);
        }
    } catch (const Refusal& refusal) {
        return PoolAnswer{refusal.what(), {}, {}, {}, 2};
    } catch (const std::invalid_argument& refusal) {
        return PoolAnswer{refusal.what(), {}, {}, {}, 2};
    } catch (const ArithmeticFailure& failure) {
        return PoolAnswer{std::string("the arithmetic failed: ") + failure.calculation(), {}, {}, {}, 2};
    }
    return {};
}

}  // namespace zembranox::records

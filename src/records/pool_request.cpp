#include "records/pool_request.hpp"

#include "engine/arithmetic_failure.hpp"
#include "engine/default_pricing.hpp"
#include "engine/pool_pricing.hpp"
#include "engine/standard_implied_speed.hpp"
#include "engine/total_return.hpp"
#include "records/trimmed_text.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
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

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<double> numberIn(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return {};
    return value;
}

class Fields {
public:
    explicit Fields(std::span<const PoolField> fields) : fields_(fields) {}

    std::optional<std::string_view> text(std::string_view name) const {
        for (const PoolField& f : fields_) {
            if (sameName(trimmed(f.name), name) && !trimmed(f.text).empty()) return trimmed(f.text);
        }
        return {};
    }

    std::string_view required(std::string_view name) const {
        const auto t = text(name);
        if (!t) refuse(name, "missing");
        return *t;
    }

    double number(std::string_view name) const { return numberOf(name, required(name)); }
    double number(std::string_view name, double otherwise) const {
        const auto t = text(name);
        return t ? numberOf(name, *t) : otherwise;
    }

    int whole(std::string_view name, std::optional<int> otherwise = {}) const {
        const auto t = text(name);
        if (!t && otherwise) return *otherwise;
        const double x = number(name);
        if (x != std::floor(x) || std::abs(x) > 1e6) refuse(name, "must be a whole number");
        return static_cast<int>(x);
    }

    Date date(std::string_view name) const {
        const std::string_view t = required(name);
        Date d;
        const char* end = t.data() + t.size();
        auto part = [&](const char* from, int digits, int& out) {
            const auto [stop, error] = std::from_chars(from, from + digits, out);
            return error == std::errc{} && stop == from + digits;
        };
        const bool shaped = t.size() == 10 && t[4] == '-' && t[7] == '-' && part(t.data(), 4, d.year) &&
                            part(t.data() + 5, 2, d.month) && part(t.data() + 8, 2, d.day);
        if (!shaped || t.data() + 10 != end || !isValidDate(d)) refuse(name, "must be a date written YYYY-MM-DD");
        return d;
    }

private:
    static double numberOf(std::string_view name, std::string_view text) {
        const auto x = numberIn(text);
        if (!x) refuse(name, "not a number");
        return *x;
    }

    std::span<const PoolField> fields_;
};

// A speed from its text, the monthly SMMs kept in `monthly`.
PrepaySpeed speedOf(std::string_view text, std::vector<double>& monthly) {
    const std::string_view units[] = {"PSA", "CPR", "SMM"};
    const SpeedKind kinds[] = {SpeedKind::psa, SpeedKind::cpr, SpeedKind::smm};
    for (int u = 0; u < 3; ++u) {
        if (text.size() > 3 && sameName(text.substr(text.size() - 3), units[u])) {
            const auto value = numberIn(text.substr(0, text.size() - 3));
            if (!value) refuse("speed", "not a number before its unit");
            return {kinds[u], *value};
        }
    }
    std::string_view rest = text;
    bool listed = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("; \t");
        if (end != std::string_view::npos) listed = true;
        const std::string_view item = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (trimmed(item).empty()) continue;
        const auto smm = numberIn(item);
        if (!smm) refuse("speed", "write it as 150 PSA, 6 CPR, 0.5 SMM or monthly SMMs separated by ';'");
        monthly.push_back(*smm);
    }
    if (!listed || monthly.empty()) refuse("speed", "needs a unit: PSA, CPR or SMM (or monthly SMMs separated by ';')");
    return {SpeedKind::monthly, 0.0, monthly.data(), static_cast<int>(monthly.size())};
}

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

// "100 SDA", "2 CDR", "0.5 MDR", as default-flows reads them.
DefaultAssumption defaultRateOf(std::string_view text) {
    const std::string_view units[] = {"SDA", "CDR", "MDR"};
    const DefaultModel models[] = {DefaultModel::sda, DefaultModel::cdr, DefaultModel::mdr};
    for (int u = 0; u < 3; ++u) {
        if (text.size() > 3 && sameName(text.substr(text.size() - 3), units[u])) {
            const auto value = numberIn(text.substr(0, text.size() - 3));
            if (!value) refuse("default", "not a number before its unit");
            return {models[u], *value};
        }
    }
    refuse("default", "write it as 100 SDA, 2 CDR or 0.5 MDR");
}

bool yesOrNo(std::string_view name, std::string_view text) {
    for (const std::string_view yes : {"yes", "true", "1"}) {
        if (sameName(text, yes)) return true;
    }
    for (const std::string_view no : {"no", "false", "0"}) {
        if (sameName(text, no)) return false;
    }
    refuse(name, "must be yes or no");
}

PrepayAssumption prepaymentOf(const PrepaySpeed& speed) {
    switch (speed.kind) {
    case SpeedKind::psa: return {PrepayModel::psa, speed.value};
    case SpeedKind::cpr: return {PrepayModel::cpr, speed.value};
    case SpeedKind::smm: return {PrepayModel::smm, speed.value};
    case SpeedKind::monthly: break;
    }
    refuse("speed", "with a default rate, write it as PSA, CPR or SMM");
}

// The default model's terms when the row gives a default rate; the lag and
// the severity must then be stated, and advancing is assumed unless denied.
std::optional<DefaultTerms> defaultTermsOf(const Fields& f, const PoolTerms& pool, const PrepaySpeed& speed) {
    const auto rate = f.text("default");
    if (!rate) {
        for (const std::string_view name : {"lag", "severity", "advanced"}) {
            if (f.text(name)) refuse("default", "missing, though " + std::string(name) + " is given");
        }
        return {};
    }
    const DefaultTerms terms{pool.currentFace,
                             pool.grossCoupon,
                             pool.netCoupon,
                             pool.remainingMonths,
                             pool.age,
                             prepaymentOf(speed),
                             defaultRateOf(*rate),
                             f.whole("lag"),
                             f.number("severity"),
                             f.text("advanced") ? yesOrNo("advanced", *f.text("advanced")) : true};
    check(defaultTermsProblem(terms));
    return terms;
}

// The pool, its face read from `faceField` (1 when blank), and the speed it
// runs at; a speed given as monthly SMMs is kept in `monthly`, which the
// speed points into.
std::pair<PoolTerms, PrepaySpeed> poolAtSpeed(const Fields& f, std::string_view faceField,
                                              std::vector<double>& monthly) {
    const PoolTerms terms = poolOf(f, f.number(faceField, 1.0));
    const PrepaySpeed speed = speedOf(f.required("speed"), monthly);
    check(prepaySpeedProblem(speed));
    return {terms, speed};
}

PoolAnswer priceAnswer(const Fields& f) {
    std::vector<double> monthly;
    const auto [terms, speed] = poolAtSpeed(f, "factor", monthly);
    const std::optional<DefaultTerms> defaulted = defaultTermsOf(f, terms, speed);
    const Settlement settlement = settlementOf(f);
    const PoolQuote quote = quoteOf(f);
    const double shiftBp = f.number("shift_bp", 10.0);
    std::vector<DefaultFlowMonth> rows(defaulted ? static_cast<std::size_t>(terms.remainingMonths) : 0);
    const PoolPricing p = defaulted ? priceWithDefaults(*defaulted, settlement, quote, rows, shiftBp)
                                    : pricePool(terms, speed, settlement, quote, shiftBp);
    PoolAnswer a;
    a.rows.push_back({p.price, p.accrued, p.bondEquivalentYield, p.mortgageYield, p.measures.averageLife,
                      p.measures.macaulayDuration, p.measures.modifiedDuration, p.measures.convexity,
                      p.effective.duration, p.effective.convexity});
    return a;
}

PoolAnswer flowsAnswer(const Fields& f) {
    std::vector<double> monthly;
    const auto [terms, speed] = poolAtSpeed(f, "balance", monthly);
    PassThroughFlows flows;
    buildPassThrough(flows, terms, speed);
    PoolAnswer a;
    for (int k = 1; k <= flows.months; ++k) {
        a.rows.push_back({static_cast<double>(k), flows.balance[k], flows.scheduled[k], flows.prepaid[k],
                          flows.interest[k], flows.servicing[k], flows.cashFlow[k]});
    }
    return a;
}

PoolAnswer impliedAnswer(const Fields& f) {
    const auto model = f.text("model");
    if (model && !sameName(*model, "psa") && !sameName(*model, "cpr")) refuse("model", "must be psa or cpr");
    const SpeedModel m = model && sameName(*model, "cpr") ? SpeedModel::cpr : SpeedModel::psa;
    const PoolImpliedSpeed implied =
        impliedPoolSpeed(poolOf(f, 1.0), settlementOf(f), f.number("price"), f.number("yield"), m);
    constexpr std::string_view verdicts[] = {"found", "below-range", "above-range", "every-speed", "no-speed"};
    PoolAnswer a;
    a.verdict = std::string(verdicts[static_cast<int>(implied.end)]);
    a.message = std::string(poolImpliedMessage(implied));
    a.speedDecimals = m == SpeedModel::cpr ? 2 : 1;
    a.rows.push_back({implied.end == ImpliedSpeedEnd::found ? implied.speed : std::nan("")});
    return a;
}

PoolAnswer returnAnswer(const Fields& f) {
    std::vector<double> monthly;
    const auto [terms, speed] = poolAtSpeed(f, "factor", monthly);
    const Settlement settlement = settlementOf(f);
    const PoolQuote quote = quoteOf(f);
    // Sold at the yield bought at unless a horizon yield is given.
    const double bought = pricePool(terms, speed, settlement, quote).bondEquivalentYield;
    const Horizon horizon{f.date("horizon"), f.number("reinvestment"), f.number("horizon_yield", bought)};
    check(horizonProblem(horizon, terms, settlement));
    const TotalReturn r = totalReturn(terms, speed, settlement, quote, horizon);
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

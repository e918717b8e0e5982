#include "records/pool_fields.hpp"

#include "engine/text/plain_text.hpp"
#include "records/cell_text.hpp"

#include <utility>

namespace zembranox::records {

using namespace engine;

namespace {
// The value of a cell read whole; a cell of another kind refuses the row.
template <typename Value>
Value valueOf(std::string_view name, CellReading<Value> cell) {
    if (!cell.value) refuse(name, cell.problem);
    return std::move(*cell.value);
}
}  // namespace

[[noreturn]] void refuse(std::string_view field, std::string_view why) {
    throw Refusal(std::string(field) + ": " + std::string(why));
}

void check(std::string_view problem) {
    if (!problem.empty()) throw Refusal(std::string(problem));
}

std::optional<std::string_view> PoolFields::text(std::string_view name) const {
    for (const PoolField& f : fields_) {
        if (sameLetters(trimmed(f.name), name) && !trimmed(f.text).empty()) return trimmed(f.text);
    }
    return {};
}

std::string_view PoolFields::required(std::string_view name) const {
    const auto t = text(name);
    if (!t) refuse(name, "missing");
    return *t;
}

double PoolFields::number(std::string_view name) const { return valueOf(name, numberCell(required(name))); }

double PoolFields::number(std::string_view name, double otherwise) const {
    const auto t = text(name);
    return t ? valueOf(name, numberCell(*t)) : otherwise;
}

int PoolFields::whole(std::string_view name, std::optional<int> otherwise) const {
    const auto t = text(name);
    if (!t && otherwise) return *otherwise;
    return valueOf(name, wholeCell(required(name)));
}

Date PoolFields::date(std::string_view name) const { return valueOf(name, dateCell(required(name))); }

PoolTerms poolOf(const PoolFields& f, double face) {
    const PoolTerms terms{face, f.number("gross"), f.number("net"), f.whole("wam"), f.whole("age", 0)};
    check(poolTermsProblem(terms));
    return terms;
}

Settlement settlementOf(const PoolFields& f) {
    const Settlement s{f.date("settle"), f.whole("delay")};
    check(settlementProblem(s));
    return s;
}

PoolQuote quoteOf(const PoolFields& f) {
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

std::optional<DefaultTerms> defaultTermsOf(const PoolFields& f, const PoolTerms& pool) {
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

PoolAtSpeed poolAtSpeed(const PoolFields& f, std::string_view faceField) {
    PoolAtSpeed pool{poolOf(f, f.number(faceField, 1.0)), {}};
    const Speed speed = valueOf("speed", speedCell(f.required("speed")));
    check(speedProblem(speed));
    pool.prepayment = speedModel(speed);
    return pool;
}

}  // namespace zembranox::records

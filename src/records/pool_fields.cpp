#include "records/pool_fields.hpp"

#include "engine/conventions/date_text.hpp"
#include "engine/conventions/speed_text.hpp"
#include "engine/text/plain_text.hpp"

#include <cmath>

namespace zembranox::records {

using namespace engine;

namespace {
double numberOf(std::string_view name, std::string_view text) {
    const auto x = decimalNumber(text);
    if (!x) refuse(name, "not a number");
    return *x;
}

// A speed or a default rate from its text, in the one grammar every tool reads.
Speed speedOf(std::string_view text) {
    TextReading<Speed> read = readSpeed(text);
    if (!read.value) refuse("speed", read.problem);
    return std::move(*read.value);
}

DefaultRate defaultRateOf(std::string_view text) {
    const TextReading<DefaultRate> read = readDefaultRate(text);
    if (!read.value) refuse("default", read.problem);
    return *read.value;
}

bool yesOrNo(std::string_view name, std::string_view text) {
    for (const std::string_view yes : {"yes", "true", "1"}) {
        if (sameLetters(text, yes)) return true;
    }
    for (const std::string_view no : {"no", "false", "0"}) {
        if (sameLetters(text, no)) return false;
    }
    refuse(name, "must be yes or no");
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

double PoolFields::number(std::string_view name) const { return numberOf(name, required(name)); }

double PoolFields::number(std::string_view name, double otherwise) const {
    const auto t = text(name);
    return t ? numberOf(name, *t) : otherwise;
}

int PoolFields::whole(std::string_view name, std::optional<int> otherwise) const {
    const auto t = text(name);
    if (!t && otherwise) return *otherwise;
    const double x = number(name);
    if (x != std::floor(x) || std::abs(x) > 1e6) refuse(name, "must be a whole number");
    return static_cast<int>(x);
}

Date PoolFields::date(std::string_view name) const {
    const TextReading<Date> read = readDate(required(name));
    if (!read.value) refuse(name, read.problem);
    return *read.value;
}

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
    const DefaultTerms terms{pool, defaultRateOf(*rate), f.whole("lag"), f.number("severity"),
                             f.text("advanced") ? yesOrNo("advanced", *f.text("advanced")) : true};
    check(defaultTermsProblem(terms));
    return terms;
}

PoolAtSpeed poolAtSpeed(const PoolFields& f, std::string_view faceField) {
    PoolAtSpeed pool{poolOf(f, f.number(faceField, 1.0)), {}};
    const Speed speed = speedOf(f.required("speed"));
    check(speedProblem(speed));
    pool.prepayment = speedModel(speed);
    return pool;
}

}  // namespace zembranox::records

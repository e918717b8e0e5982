#include "deal_files/deal_reader.hpp"

#include "engine/conventions/date_text.hpp"
#include "engine/conventions/speed_text.hpp"
#include "engine/text/plain_text.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace zembranox::deal_files {

namespace {
using nlohmann::json;
using namespace engine;

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON object whose fields are read by name; a name it does not know is refused.
class Fields {
public:
    Fields(const json& object, std::string where, std::initializer_list<std::string_view> known)
        : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) refuse("must be an object of named fields");
        for (const auto& [name, value] : object_.items()) {
            bool found = false;
            for (const std::string_view k : known) found = found || name == k;
            if (!found) refuse("no field \"" + name + "\" is read; the fields are " + listed(known));
        }
    }

    const json* find(std::string_view name) const {
        const auto found = object_.find(name);
        return found == object_.end() || found->is_null() ? nullptr : &*found;
    }
    const json& required(std::string_view name) const {
        const json* value = find(name);
        if (!value) refuse(name, "missing");
        return *value;
    }

    double number(std::string_view name) const { return numberOf(name, required(name)); }
    std::optional<double> number(std::string_view name, std::nullopt_t) const {
        const json* value = find(name);
        return value ? std::optional<double>(numberOf(name, *value)) : std::nullopt;
    }
    int whole(std::string_view name, std::optional<int> otherwise = {}) const {
        if (!find(name) && otherwise) return *otherwise;
        const double x = number(name);
        if (x != std::floor(x) || std::abs(x) > 1e6) refuse(name, "must be a whole number");
        return static_cast<int>(x);
    }
    std::string text(std::string_view name, std::string otherwise) const {
        const json* value = find(name);
        if (!value) return otherwise;
        if (!value->is_string()) refuse(name, "must be text");
        return value->get<std::string>();
    }
    std::vector<double> numbers(std::string_view name) const {
        const json* value = find(name);
        if (!value) return {};
        if (value->is_number()) return {numberOf(name, *value)};
        if (!value->is_array()) refuse(name, "must be a number or a list of numbers");
        std::vector<double> list;
        for (const json& x : *value) list.push_back(numberOf(name, x));
        return list;
    }

    [[noreturn]] void refuse(std::string_view name, std::string_view why) const {
        throw Refusal(where_ + ": " + std::string(name) + ": " + std::string(why));
    }
    [[noreturn]] void refuse(std::string_view why) const { throw Refusal(where_ + ": " + std::string(why)); }

private:
    double numberOf(std::string_view name, const json& value) const {
        if (!value.is_number()) refuse(name, "must be a number");
        return value.get<double>();
    }
    static std::string listed(std::initializer_list<std::string_view> names) {
        std::string text;
        for (const std::string_view n : names) text += (text.empty() ? "" : ", ") + std::string(n);
        return text;
    }

    const json& object_;
    std::string where_;
};

template <std::size_t count>
std::size_t named(const Fields& f, std::string_view field, const std::string& text,
                  const std::array<std::string_view, count>& names) {
    for (std::size_t i = 0; i < count; ++i) {
        if (sameLetters(trimmed(text), names[i])) return i;
    }
    std::string known;
    for (const std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
    f.refuse(field, "\"" + text + "\" is none of " + known);
}

Speed speedOf(const Fields& f, const json& value) {
    if (value.is_array()) {
        Speed vector{SpeedUnit::smmVector, 0.0, {}};
        for (const json& smm : value) {
            if (!smm.is_number()) f.refuse("collar", "a speed is text, such as \"90 PSA\", or a list of monthly SMMs");
            vector.monthly.push_back(smm.get<double>());
        }
        return vector;
    }
    if (!value.is_string()) f.refuse("collar", "a speed is text, such as \"90 PSA\", or a list of monthly SMMs");
    TextReading<Speed> read = readSpeed(value.get<std::string>());
    if (!read.value) f.refuse("collar", "\"" + value.get<std::string>() + "\": " + std::string(read.problem));
    return std::move(*read.value);
}

std::vector<Speed> collarOf(const Fields& f) {
    const json* collar = f.find("collar");
    if (!collar) return {};
    // A list of numbers alone is a TAC's one speed as monthly SMMs.
    if (collar->is_string() || (collar->is_array() && !collar->empty() && collar->front().is_number())) {
        return {speedOf(f, *collar)};
    }
    if (!collar->is_array()) f.refuse("collar", "must be a list of speeds, such as [\"90 PSA\", \"300 PSA\"]");
    std::vector<Speed> speeds;
    for (const json& speed : *collar) speeds.push_back(speedOf(f, speed));
    return speeds;
}

FloaterPiece pieceOf(const json& object, const std::string& parent, std::size_t i) {
    const std::string where = object.is_object() && object.contains("name") && object["name"].is_string()
                                  ? "tranche " + object["name"].get<std::string>()
                                  : "tranche " + parent + ", floater " + std::to_string(i + 1);
    const Fields f(object, where, {"name", "type", "balance", "margin", "multiplier", "floor", "cap"});
    FloaterPiece p;
    p.name = f.text("name", "");
    p.kind = static_cast<FloaterKind>(named(f, "type", f.text("type", ""), floaterKindNames));
    p.balance = f.number("balance");
    p.margin = f.number("margin");
    p.multiplier = f.number("multiplier", std::nullopt).value_or(1.0);
    p.floor = f.number("floor", std::nullopt).value_or(0.0);
    p.cap = f.number("cap", std::nullopt).value_or(INFINITY);
    return p;
}

Tranche trancheOf(const json& object, std::size_t i) {
    const std::string where = object.is_object() && object.contains("name") && object["name"].is_string()
                                  ? "tranche " + object["name"].get<std::string>()
                                  : "tranche " + std::to_string(i + 1);
    const Fields f(object, where, {"name", "type", "balance", "coupon", "collar", "index", "floaters"});
    Tranche t;
    t.name = f.text("name", "");
    t.kind = static_cast<TrancheKind>(named(f, "type", f.text("type", "sequential"), trancheKindNames));
    t.balance = f.number("balance", std::nullopt);
    const bool couponless = t.kind == TrancheKind::principalOnly || t.kind == TrancheKind::residual;
    t.coupon = couponless ? f.number("coupon", std::nullopt).value_or(0.0) : f.number("coupon");
    t.collar = collarOf(f);
    t.index = f.numbers("index");
    if (const json* floaters = f.find("floaters")) {
        if (!floaters->is_array()) f.refuse("floaters", "must be a list of the two pieces");
        for (std::size_t p = 0; p < floaters->size(); ++p) t.floaters.push_back(pieceOf((*floaters)[p], t.name, p));
    }
    return t;
}

std::optional<Settlement> settlementOf(const Fields& f) {
    const bool settle = f.find("settle") != nullptr, delay = f.find("delay") != nullptr;
    if (!settle && !delay) return {};
    if (!delay) f.refuse("delay", "missing, though settle is given");
    if (!settle) f.refuse("settle", "missing, though delay is given");
    const TextReading<Date> date = readDate(f.text("settle", ""));
    if (!date.value) f.refuse("settle", date.problem);
    const Settlement s{*date.value, f.whole("delay")};
    if (const std::string_view problem = settlementProblem(s); !problem.empty()) f.refuse(problem);
    return s;
}

DealReading dealOf(const json& document) {
    const Fields top(document, "the deal", {"collateral", "tranches"});
    const Fields c(top.required("collateral"), "collateral",
                   {"balance", "gross", "net", "wam", "age", "settle", "delay"});
    DealReading reading;
    reading.deal =
        Deal{{c.number("balance"), c.number("gross"), c.number("net"), c.whole("wam"), c.whole("age", 0)}, {}};
    reading.settlement = settlementOf(c);
    const json& tranches = top.required("tranches");
    if (!tranches.is_array()) top.refuse("tranches", "must be a list of tranches");
    for (std::size_t i = 0; i < tranches.size(); ++i) reading.deal->tranches.push_back(trancheOf(tranches[i], i));
    reading.problem = dealProblem(*reading.deal);
    if (!reading.problem.empty()) reading.deal.reset();
    return reading;
}
}  // namespace

DealReading readDeal(std::string_view text) {
    try {
        return dealOf(json::parse(text));
    } catch (const json::parse_error& error) {
        // nlohmann's own words, after its numbered prefix.
        const std::string what = error.what();
        const std::size_t start = what.find("] ");
        return {{}, {}, "not JSON: " + (start == std::string::npos ? what : what.substr(start + 2))};
    } catch (const Refusal& refusal) {
        return {{}, {}, refusal.what()};
    }
}

}  // namespace zembranox::deal_files

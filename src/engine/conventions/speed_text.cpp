#include "engine/conventions/speed_text.hpp"

#include "engine/text/plain_text.hpp"

#include <cctype>
#include <utility>

namespace zembranox::engine {

namespace {
constexpr std::string_view speedForms = "write it as 150 PSA, 6 CPR, 0.5 SMM or monthly SMMs separated by ';'";
constexpr std::string_view rateForms = "write it as 100 SDA, 2 CDR or 0.5 MDR";

struct ValueAndUnit {
    std::string_view number;
    std::string_view unit;  // empty when the text ends in no letter
};

ValueAndUnit split(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && std::isalpha(static_cast<unsigned char>(text[end - 1])) != 0) --end;
    return {trimmed(text.substr(0, end)), text.substr(end)};
}

template <typename Unit, std::size_t count, typename Value>
TextReading<Value> withUnit(const ValueAndUnit& read, const std::array<UnitName<Unit>, count>& names,
                            std::string_view forms) {
    const std::optional<Unit> unit = unitNamed(names, read.unit);
    if (!unit) return {{}, forms};
    const std::optional<double> number = decimalNumber(read.number);
    if (!number) return {{}, "not a number before its unit"};
    Value value{};
    value.unit = *unit;
    value.value = *number;
    return {std::move(value), {}};
}

// The months' SMMs; blanks separate them as ';' does, but nothing stands
// between two ';' or before the first.
TextReading<Speed> smmList(std::string_view text) {
    Speed speed{SpeedUnit::smmVector, 0.0, {}};
    bool separated = false;
    while (!text.empty()) {
        const std::size_t semicolon = text.find(';');
        const std::string_view piece = trimmed(text.substr(0, semicolon));
        text = semicolon == std::string_view::npos ? std::string_view{} : text.substr(semicolon + 1);
        separated = separated || semicolon != std::string_view::npos;
        // Nothing after a last ';' is no piece: the loop ends before it.
        if (piece.empty()) return {{}, "an empty month in the list of SMMs"};
        for (std::string_view rest = piece; !rest.empty();) {
            std::size_t blank = 0;
            while (blank < rest.size() && !isBlank(rest[blank])) ++blank;
            const std::optional<double> smm = decimalNumber(rest.substr(0, blank));
            if (!smm) return {{}, speedForms};
            speed.monthly.push_back(*smm);
            rest = trimmed(rest.substr(blank));
            separated = separated || !rest.empty();
        }
    }
    if (!separated) return {{}, "needs a unit: PSA, CPR or SMM (or monthly SMMs separated by ';')"};
    return {std::move(speed), {}};
}
}  // namespace

TextReading<Speed> readSpeed(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return {{}, speedForms};
    const ValueAndUnit read = split(text);
    if (read.unit.empty()) return smmList(text);
    return withUnit<SpeedUnit, speedUnitNames.size(), Speed>(read, speedUnitNames, speedForms);
}

TextReading<DefaultRate> readDefaultRate(std::string_view text) {
    const ValueAndUnit read = split(trimmed(text));
    return withUnit<DefaultUnit, defaultUnitNames.size(), DefaultRate>(read, defaultUnitNames, rateForms);
}

}  // namespace zembranox::engine

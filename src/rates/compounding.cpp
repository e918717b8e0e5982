#include "rates/compounding.hpp"

#include "engine/text/plain_text.hpp"

#include <algorithm>

namespace zembranox::rates {

std::string_view compoundingProblem(const Compounding& compounding) {
    if (compounding.kind != Compounding::Kind::compounded) return {};
    const bool known = std::find(compoundingFrequencies.begin(), compoundingFrequencies.end(),
                                 compounding.frequency) != compoundingFrequencies.end();
    return known ? std::string_view{}
                 : "compounding must be continuous, simple or 1, 2, 3, 4, 6, 12, 13, 26, 52 or 365 times a year";
}

engine::TextReading<Compounding> readCompounding(std::string_view text) {
    const std::string_view word = engine::trimmed(text);
    if (engine::sameLetters(word, "continuous")) return {continuous, {}};
    if (engine::sameLetters(word, "simple")) return {Compounding{Compounding::Kind::simple, 0}, {}};
    const auto times = engine::decimalNumber(word);
    const Compounding none{Compounding::Kind::compounded, 0};
    if (!times || !(*times >= 1.0 && *times <= 365.0)) return {{}, compoundingProblem(none)};
    const Compounding compounded{Compounding::Kind::compounded, static_cast<int>(*times)};
    if (*times != compounded.frequency || !compoundingProblem(compounded).empty()) return {{}, compoundingProblem(none)};
    return {compounded, {}};
}

std::string compoundingName(const Compounding& compounding) {
    switch (compounding.kind) {
    case Compounding::Kind::simple: return "simple";
    case Compounding::Kind::continuous: return "continuous";
    case Compounding::Kind::compounded: break;
    }
    return std::to_string(compounding.frequency);
}

}  // namespace zembranox::rates

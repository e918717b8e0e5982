#include "records/term_text.hpp"

#include "engine/annual/term_limits.hpp"
#include "engine/text/plain_text.hpp"

#include <charconv>
#include <cstddef>
#include <string>

namespace zembranox::records {

namespace {
using engine::trimmed;


bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one point, and at least one digit.
bool isNumeral(std::string_view text) {
    std::size_t digits = 0, points = 0;
    for (char c : text) {
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

// A numeral, an "e" and a whole power of ten, signed or not: 1e5, 1.05E+5.
bool isExponentForm(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos || !isNumeral(text.substr(0, e))) return false;
    std::string_view power = text.substr(e + 1);
    if (!power.empty() && (power.front() == '+' || power.front() == '-')) power.remove_prefix(1);
    return !power.empty() && power.find_first_not_of("0123456789") == std::string_view::npos;
}

// A numeral with commas among its digits: 105,000.
bool isSeparated(std::string_view text) {
    if (text.find(',') == std::string_view::npos) return false;
    std::string digits(text);
    std::erase(digits, ',');
    return isNumeral(digits);
}

// One comma and no point, not before a group of three digits: 9,5 is nine
// and a half written with a decimal comma; 105,000 stays a thousand's group.
bool isDecimalComma(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find_first_of(",.", comma + 1) != std::string_view::npos ||
        text.substr(0, comma).find('.') != std::string_view::npos) {
        return false;
    }
    const std::string_view whole = text.substr(0, comma), fraction = text.substr(comma + 1);
    return isNumeral(whole) && isNumeral(fraction) && fraction.size() != 3;
}

bool looksNumeric(std::string_view text) { return isNumeral(text) || isExponentForm(text) || isSeparated(text); }

// Why `text` is not a plain decimal numeral; empty when it is one. A number
// written some other way is named as such; anything else is not a number.
std::string_view notPlain(std::string_view text) {
    if (text.empty()) return "empty";
    if ((text.front() == '+' || text.front() == '-') && looksNumeric(text.substr(1))) return "a sign is not taken";
    if (isExponentForm(text)) return "an exponent is not taken";
    if (isDecimalComma(text)) return "a decimal comma is not taken";
    if (isSeparated(text)) return "a thousands separator is not taken";
    if (!isNumeral(text)) return "not a number";
    return {};
}

// Digits that carry value: before the point without leading zeros, after it
// without trailing zeros.
struct Significant {
    std::size_t beforePoint;
    std::size_t afterPoint;
};

Significant significantDigits(std::string_view text) {
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    const std::size_t lastNonZero = fraction.find_last_not_of('0');
    fraction = lastNonZero == std::string_view::npos ? std::string_view() : fraction.substr(0, lastNonZero + 1);
    return {whole.size(), fraction.size()};
}
}  // namespace

TermReading readTerm(std::string_view text, engine::Term term) {
    text = trimmed(text);
    if (const std::string_view error = notPlain(text); !error.empty()) return {0.0, error};
    const engine::TermDigits limits = engine::termDigits(term);
    const Significant digits = significantDigits(text);
    if (digits.beforePoint > static_cast<std::size_t>(limits.beforePoint)) {
        return {0.0, "more digits before the point than the field holds"};
    }
    if (digits.afterPoint > static_cast<std::size_t>(limits.afterPoint)) {
        return {0.0, limits.afterPoint == 0 ? "the field holds whole numbers only"
                                            : "more decimals than the field holds"};
    }
    // Correctly rounded, as the field editor reads what was typed.
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return {value, {}};
}

}  // namespace zembranox::records

#include "console/picture_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace zembranox::console {

namespace {

constexpr int significantDigits = 16;
constexpr int widestField = 24;

// |value| = 0.d1d2d3... x 10^exponent; no digits at all means zero.
struct DecimalDigits {
    std::array<char, significantDigits + 1> digits{};  // one more while rounding
    int count = 0;
    int exponent = 0;
    bool negative = false;
};

// Digits in scientific form, "d.ddd...e+XX", for a positive finite value.
struct ScientificText {
    std::array<char, 800> text;
    int length = 0;
    char digit(int index) const { return text[index == 0 ? 0 : index + 1]; }
    int exponent() const {
        int exponent = 0;
        const char* e = text.data();
        while (*e != 'e') ++e;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), text.data() + length, exponent);
        return exponent;
    }
};

// A double's exact decimal expansion has at most 767 significant digits.
constexpr int exactPrecision = 780;
constexpr int quickPrecision = 24;

ScientificText scientific(double magnitude, int precision) {
    ScientificText out;
    const auto result = std::to_chars(out.text.data(), out.text.data() + out.text.size(), magnitude,
                                      std::chars_format::scientific, precision);
    out.length = static_cast<int>(result.ptr - out.text.data());
    return out;
}

// The quick text is rounded to nearest; the first dropped digit is only in
// doubt when that rounding may have carried into it (a "5" then only zeros).
bool firstDroppedDigitInDoubt(const ScientificText& quick) {
    if (quick.digit(significantDigits) != '5') return false;
    for (int i = significantDigits + 1; i <= quickPrecision; ++i) {
        if (quick.digit(i) != '0') return false;
    }
    return true;
}

void stripTrailingZeros(DecimalDigits& d) {
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

// Keeps the first `keep` digits, rounding half away from zero on the next.
void keepDigits(DecimalDigits& d, int keep) {
    if (d.count <= keep) return;
    const bool up = keep >= 0 && d.digits[keep] >= '5';
    d.count = std::max(keep, 0);
    if (up) {
        int i = d.count - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits[0] = '1';
            d.count = 1;
            ++d.exponent;
        }
    }
    stripTrailingZeros(d);
    if (d.count == 0) d.exponent = 0;
}

// The magnitude rounded half up to 16 significant digits of its exact value.
// Printing straight to 16 digits would round an exact tie such as
// 2251799813685248.5 to even, and rounding a shorter printed text again could
// carry a 4999... into a 5.
DecimalDigits decimalDigits(double value) {
    DecimalDigits d;
    if (value == 0.0) return d;
    d.negative = value < 0.0;
    const double magnitude = std::fabs(value);
    ScientificText text = scientific(magnitude, quickPrecision);
    if (firstDroppedDigitInDoubt(text)) text = scientific(magnitude, exactPrecision);
    for (int i = 0; i <= significantDigits; ++i) d.digits[i] = text.digit(i);
    d.count = significantDigits + 1;
    d.exponent = text.exponent() + 1;
    keepDigits(d, significantDigits);
    return d;
}

char digitAt(const DecimalDigits& d, int index) { return index >= 0 && index < d.count ? d.digits[index] : '0'; }

std::string integerText(const DecimalDigits& d, bool grouping) {
    std::string text;
    for (int i = 0; i < d.exponent; ++i) {
        if (grouping && i > 0 && (d.exponent - i) % 3 == 0) text += ',';
        text += digitAt(d, i);
    }
    return text;
}

// The decimals after the point: the digits that follow the integer digits.
void appendDecimals(std::string& out, const DecimalDigits& d, int decimals) {
    if (decimals == 0) return;
    out += '.';
    for (int i = 0; i < decimals; ++i) out += digitAt(d, d.exponent + i);
}

void appendExponent(std::string& out, char marker, int exponent) {
    out += marker;
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
}

// Far too wide: a sign position, positions - 1 digits, the decimals and the
// exponent, rounded from the 16-digit string rather than from the field's
// rounding, so that the digits are not rounded twice.
void appendScientific(std::string& out, DecimalDigits d, const PictureField& field, bool single) {
    int before = field.integerPositions > 0 ? field.integerPositions - 1 : 0;
    if (before + field.decimals == 0) before = 1;
    keepDigits(d, before + field.decimals);
    out += '%';
    out += d.negative ? '-' : ' ';
    for (int i = 0; i < before; ++i) out += digitAt(d, i);
    if (field.decimals > 0) {
        out += '.';
        for (int i = 0; i < field.decimals; ++i) out += digitAt(d, before + i);
    }
    appendExponent(out, single ? 'E' : 'D', d.exponent - before);
}

// Infinity and not-a-number never come from sound arithmetic; they are shown
// behind the overflow marker rather than as a made-up figure.
void appendNotFinite(std::string& out, double value) {
    out += '%';
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (value < 0) out += '-';
    out += "INF";
}

void appendValue(std::string& out, const PictureField& field, PictureValue value) {
    if (!std::isfinite(value.value)) {
        appendNotFinite(out, value.value);
        return;
    }
    const DecimalDigits exact = decimalDigits(value.value);
    DecimalDigits rounded = exact;
    keepDigits(rounded, rounded.exponent + field.decimals);
    const std::string integer = integerText(rounded, field.grouping);
    const int needed = static_cast<int>(integer.size()) + (rounded.negative ? 1 : 0);
    const int spare = field.integerPositions - needed;
    if (spare <= -5) {
        appendScientific(out, exact, field, value.single);
        return;
    }
    if (spare < 0) out += '%';
    const bool zeroShown = integer.empty() && spare > 0;
    if (spare > 0) out.append(static_cast<std::size_t>(spare - (zeroShown ? 1 : 0)), ' ');
    if (rounded.negative) out += '-';
    if (zeroShown) out += '0';
    out += integer;
    appendDecimals(out, rounded, field.decimals);
}

bool startsField(std::string_view picture, std::size_t at) {
    if (picture[at] == '#') return true;
    return picture[at] == '.' && at + 1 < picture.size() && picture[at + 1] == '#';
}

// Reads the field that starts at `at` and moves `at` past it.
PictureField scanField(std::string_view picture, std::size_t& at) {
    PictureField field;
    if (picture[at] == '#') {
        while (at < picture.size() && (picture[at] == '#' || picture[at] == ',')) {
            if (picture[at] == ',') field.grouping = true;
            ++field.integerPositions;
            ++at;
        }
    }
    if (at + 1 < picture.size() && picture[at] == '.' && picture[at + 1] == '#') {
        ++at;
        while (at < picture.size() && picture[at] == '#') {
            ++field.decimals;
            ++at;
        }
    }
    const int width = field.integerPositions + (field.decimals > 0 ? field.decimals + 1 : 0);
    if (width > widestField) throw PictureError("picture field wider than 24 characters: " + std::string(picture));
    return field;
}

}  // namespace

std::string formatPicture(std::string_view picture, std::initializer_list<PictureValue> values) {
    std::string out;
    out.reserve(picture.size() + 16);
    const PictureValue* next = values.begin();
    std::size_t fields = 0;
    std::size_t at = 0;
    while (at < picture.size()) {
        if (!startsField(picture, at)) {
            out += picture[at++];
            continue;
        }
        const PictureField field = scanField(picture, at);
        if (next == values.end()) throw PictureError("fewer values than fields in picture: " + std::string(picture));
        appendValue(out, field, *next++);
        ++fields;
    }
    if (fields == 0) throw PictureError("picture without a field: " + std::string(picture));
    if (next != values.end()) throw PictureError("more values than fields in picture: " + std::string(picture));
    return out;
}

}  // namespace zembranox::console

#include "decimal_reference.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zembranox::fuzz {

namespace {

// A natural number in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t limbBase = 1000000000;

Limbs limbsOf(std::uint64_t n) {
    Limbs limbs;
    for (; n != 0; n /= limbBase) limbs.push_back(static_cast<std::uint32_t>(n % limbBase));
    return limbs;
}

void multiply(Limbs& n, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : n) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % limbBase);
        carry = product / limbBase;
    }
    for (; carry != 0; carry /= limbBase) n.push_back(static_cast<std::uint32_t>(carry % limbBase));
}

void multiplyByPower(Limbs& n, std::uint32_t base, std::uint32_t chunk, int chunkExponent, int exponent) {
    for (; exponent >= chunkExponent; exponent -= chunkExponent) multiply(n, chunk);
    for (; exponent > 0; --exponent) multiply(n, base);
}

std::string decimalText(const Limbs& n) {
    std::string text = std::to_string(n.back());
    for (auto limb = n.rbegin() + 1; limb != n.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        text += std::string(9 - part.size(), '0') + part;
    }
    return text;
}

// |value| = 0.significand x 10^exponent, the significand of exactly 16 digits.
struct Rounded16 {
    std::uint64_t significand = 0;
    int exponent = 0;
};

// Every finite double is m x 2^e: m x 2^e as an integer, or m x 5^-e / 10^-e.
Rounded16 roundedTo16Digits(double magnitude) {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int e = biased == 0 ? -1074 : biased - 1075;

    Limbs n = limbsOf(m);
    int scale = 0;
    if (e >= 0) {
        multiplyByPower(n, 2, 1u << 31, 31, e);
    } else {
        multiplyByPower(n, 5, 1220703125u, 13, -e);  // 5^13
        scale = -e;
    }
    const std::string digits = decimalText(n);
    Rounded16 r;
    r.exponent = static_cast<int>(digits.size()) - scale;
    std::string first16 = digits.substr(0, 16);
    first16.resize(16, '0');
    r.significand = std::stoull(first16);
    if (digits.size() > 16 && digits[16] >= '5') ++r.significand;
    if (r.significand == 10000000000000000ull) {
        r.significand = 1000000000000000ull;
        ++r.exponent;
    }
    return r;
}

std::uint64_t powerOfTen(int n) {
    std::uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The 16 digits scaled by 10^shift and rounded half up to an integer, as text.
std::string scaledHalfUp(std::uint64_t significand, int shift) {
    if (shift >= 0) return std::to_string(significand) + std::string(shift, '0');
    if (shift < -17) return "0";
    const std::uint64_t divisor = powerOfTen(-shift);
    return std::to_string((significand + divisor / 2) / divisor);
}

std::string grouped(const std::string& digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string exponentText(int exponent) {
    const int magnitude = std::abs(exponent);
    return std::string(1, exponent < 0 ? '-' : '+') + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

std::string scientificText(ReferenceField field, Rounded16 r, bool negative, bool single) {
    int before = std::max(field.integerPositions - 1, 0);
    if (before + field.decimals == 0) before = 1;
    const int kept = before + field.decimals;
    std::string mantissa = scaledHalfUp(r.significand, kept - 16);
    int exponent = r.exponent;
    if (static_cast<int>(mantissa.size()) > kept) {  // 99.96 to three digits: 100
        mantissa.pop_back();
        ++exponent;
    }
    std::string text = std::string("%") + (negative ? '-' : ' ') + mantissa.substr(0, before);
    if (field.decimals > 0) text += "." + mantissa.substr(before);
    return text + (single ? 'E' : 'D') + exponentText(exponent - before);
}

}  // namespace

std::string referenceFieldText(ReferenceField field, double value, bool single) {
    if (std::isnan(value)) return "%NAN";
    if (std::isinf(value)) return value < 0 ? "%-INF" : "%INF";
    const bool negative = value < 0;
    const Rounded16 r = value == 0 ? Rounded16{} : roundedTo16Digits(std::fabs(value));

    // The value rounded to the field, in units of its last decimal place.
    const std::string units = value == 0 ? "0" : scaledHalfUp(r.significand, r.exponent - 16 + field.decimals);
    std::string whole, fraction;
    if (units != "0" && units.size() > static_cast<std::size_t>(field.decimals)) {
        whole = units.substr(0, units.size() - field.decimals);
        fraction = units.substr(units.size() - field.decimals);
    } else {
        fraction = units == "0" ? std::string(field.decimals, '0')
                                : std::string(field.decimals - units.size(), '0') + units;
    }
    const std::string integer = field.grouping ? grouped(whole) : whole;
    const int over = static_cast<int>(integer.size()) + (negative ? 1 : 0) - field.integerPositions;
    if (over >= 5) return scientificText(field, r, negative, single);

    std::string text;
    if (over > 0) {
        text = "%";
    } else if (integer.empty() && over < 0) {
        text = std::string(-over - 1, ' ');
    } else {
        text = std::string(-over, ' ');
    }
    if (negative) text += '-';
    text += integer.empty() && over < 0 ? "0" : integer;
    if (field.decimals > 0) text += "." + fraction;
    return text;
}

}  // namespace zembranox::fuzz

#pragma once
// How every reader of the tools' text takes a cell, a name or a word: the
// blanks around it do not count, nor does the case of its letters, and a
// number is written in decimal (a sign, digits, a point, an exponent). One
// rule for every file, column, speed and Python argument.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace zembranox::engine {

// Spaces, tabs, line ends: what the C locale calls blank space.
inline bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The same letters, whatever their case (ASCII).
inline bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A finite decimal number, blanks around it allowed, a leading '+' too;
// empty for anything else (text, a thousands separator, inf, nan, nothing).
inline std::optional<double> decimalNumber(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return {};
    return value;
}

}  // namespace zembranox::engine

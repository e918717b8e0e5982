#pragma once
// How a rate compounds: simply (1 + r t), k times a year ((1 + r/k)^(k t)),
// or continuously (e^(r t)). Rates are percent a year, times years on the
// curve's axis. QuantLib's InterestRate does the arithmetic wherever a rate
// is read off a curve; the Z-spread's search writes the same rules out for
// its inner loop.

#include "engine/conventions/speed_text.hpp"

#include <array>
#include <string>
#include <string_view>

namespace zembranox::rates {

struct Compounding {
    enum class Kind { simple, compounded, continuous };
    Kind kind = Kind::compounded;
    int frequency = 2;  // times a year, when compounded

    friend bool operator==(const Compounding&, const Compounding&) = default;
};

inline constexpr Compounding semiAnnual{};
inline constexpr Compounding continuous{Compounding::Kind::continuous, 0};

// The frequencies QuantLib knows for compounding: once, twice, three, four,
// six, twelve, thirteen, 26, 52 and 365 times a year.
inline constexpr std::array<int, 10> compoundingFrequencies{1, 2, 3, 4, 6, 12, 13, 26, 52, 365};

// Empty when it can be used; what the functions that take it throw otherwise.
std::string_view compoundingProblem(const Compounding& compounding);

// "2" (or any frequency above), "continuous" or "simple", in any case, blanks around allowed.
engine::TextReading<Compounding> readCompounding(std::string_view text);
// The way readCompounding reads it back: "2", "continuous", "simple".
std::string compoundingName(const Compounding& compounding);

}  // namespace zembranox::rates

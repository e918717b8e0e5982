#pragma once
// Number rules that several engine units share.

#include <cmath>

namespace zembranox::engine {

// Rounding to k decimals, scale = 10^k: the whole part of x * scale + 0.5,
// divided by scale, in the precision of x. Halves of positive amounts go up.
inline double roundDecimals(double x, double scale) { return std::floor(x * scale + 0.5) / scale; }
inline float roundDecimals(float x, float scale) { return std::floor(x * scale + 0.5f) / scale; }

// The smallest monthly rate of return taken as found: 8.4e-06 held as a single.
inline constexpr double minimumMonthlyRate = 8.4e-06f;

}  // namespace zembranox::engine

#pragma once
// A figure as the market's examples print it: rounded half up to `decimals`.

#include <cmath>

namespace zembranox::engine {

inline double printed(double x, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(x * scale + 0.5) / scale;
}

}  // namespace zembranox::engine

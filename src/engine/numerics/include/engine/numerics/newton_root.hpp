#pragma once
// Newton's steps to a root of a smooth function, from a start: each step
// moves by the value over the slope, a step to or below `floor` goes half way
// there instead, and the root counts as found once a step moves less than
// `step` or the value is exactly 0. Everything double.

#include <cmath>
#include <optional>

namespace zembranox::engine {

struct ValueSlope {
    double value = 0.0;
    double slope = 0.0;
};

struct NewtonSearch {
    double start = 0.0;
    double floor = -INFINITY;  // the root lies above it
    double step = 1e-10;       // a move this small leaves only rounding
    int maxSteps = 100;
};

// `f(x)` gives the value and the slope at x; empty when the steps run out
// without settling on a root.
template <class F>
std::optional<double> newtonRoot(const F& f, const NewtonSearch& search) {
    double x = search.start;
    bool settled = false;
    for (int step = 0; step < search.maxSteps && !settled; ++step) {
        const ValueSlope at = f(x);
        if (at.value == 0.0) return x;
        double next = x - at.value / at.slope;
        if (next <= search.floor) next = (x + search.floor) / 2.0;
        settled = std::abs(next - x) <= search.step;
        x = next;
    }
    if (!settled && f(x).value != 0.0) return std::nullopt;
    return x;
}

}  // namespace zembranox::engine

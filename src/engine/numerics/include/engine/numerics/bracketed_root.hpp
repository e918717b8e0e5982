#pragma once
// The root of a function known to change sign between two points, by regula
// falsi kept bracketed: each step goes where the line through the two ends
// crosses zero; an end left behind twice in a row has its value halved (the
// Illinois rule) so that it cannot creep; a step that would leave the bracket
// is a bisection instead. It stops at an exact zero, when the bracket is
// `relativeWidth` of its larger end wide, or when a step no longer moves.
// Everything double; the same calls give the same root to the bit.

#include <algorithm>
#include <cmath>

namespace zembranox::engine {

struct Bracket {
    double low = 0.0;
    double atLow = 0.0;  // the function at low
    double high = 0.0;
    double atHigh = 0.0;  // of the other sign than atLow, or 0
};

struct RootSearch {
    double relativeWidth = 1e-13;
    int maxSteps = 400;
};

// `f(x)` for x within the bracket.
template <class F>
double bracketedRoot(const F& f, Bracket b, RootSearch search = {}) {
    if (b.atLow == 0.0) return b.low;
    if (b.atHigh == 0.0) return b.high;
    const bool lowPositive = b.atLow > 0.0;
    int lastMoved = 0;  // -1 the low end, +1 the high end
    for (int step = 0; step < search.maxSteps; ++step) {
        double next = (b.low * b.atHigh - b.high * b.atLow) / (b.atHigh - b.atLow);
        if (!(next > b.low && next < b.high)) next = b.low + (b.high - b.low) / 2.0;
        const double span = std::max(std::abs(b.low), std::abs(b.high));
        if (next == b.low || next == b.high || b.high - b.low <= search.relativeWidth * span) return next;
        const double value = f(next);
        if (value == 0.0) return next;
        if ((value > 0.0) == lowPositive) {
            b.low = next;
            b.atLow = value;
            if (lastMoved == -1) b.atHigh /= 2.0;
            lastMoved = -1;
        } else {
            b.high = next;
            b.atHigh = value;
            if (lastMoved == +1) b.atLow /= 2.0;
            lastMoved = +1;
        }
    }
    return b.low + (b.high - b.low) / 2.0;
}

}  // namespace zembranox::engine

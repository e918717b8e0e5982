#pragma once
// The count of rounding boundaries at or below the root of a gap that
// changes sign once: the root rounded half up, in steps. Each boundary tried
// is settled by the sign of the gap there (0 counts as at), so the count is
// the one a bisection over the boundaries gives; only the order of the
// trials differs. A trial goes to the boundary nearest where the line
// through the last two trials crosses zero (or, where that falls outside the
// boundaries left, the line through the closest trials on either side), on a
// scale on which the gap is nearly straight; near the root the two boundaries
// either side of it then settle it. Where neither line points among the
// boundaries left, or three trials in a row have neither halved them nor
// halved the gap, the middle one is tried. The arithmetic of the guesses
// raises no floating-point flag: the caller's check sees only the gap's.

#include <algorithm>
#include <cmath>
#include <optional>

namespace zembranox::engine {

// A point tried: where it lies on the gap's scale, and the gap there.
struct GapTrial {
    double position;
    double gap;
};

// Where the line through two trials crosses zero; empty where it is level or
// crosses more than a million times their distance away.
inline std::optional<double> zeroCrossing(const GapTrial& from, const GapTrial& to) {
    const double rise = to.gap - from.gap;
    if (!(std::abs(from.gap) / 1e6 < std::abs(rise))) return std::nullopt;
    return from.position - from.gap / rise * (to.position - from.position);
}

// `gap.atBoundary(j)`: the trial at boundary j; `gap.boundaryNear(position)`: the
// boundary nearest a position, as a whole double. `below` and
// `above` are trials beyond either end of the `count` boundaries, the gap of
// `above` not 0 and of the other sign than `slowestHigh` says.
template <class Gap>
long boundariesAtOrBelowRoot(const Gap& gap, long count, bool slowestHigh, GapTrial below, GapTrial above) {
    long low = 0;  // every boundary under it is at or below the root
    long high = count;  // every one from it is above
    long widthBefore = count;
    int slowTrials = 0;
    GapTrial previous = below;
    GapTrial latest = above;
    // The boundary nearest `position` when it lies among those left, or next to them.
    const auto within = [&](std::optional<double> position) -> std::optional<long> {
        if (!position) return std::nullopt;
        const double boundary = gap.boundaryNear(*position);
        if (boundary < static_cast<double>(low - 1) || boundary > static_cast<double>(high)) return std::nullopt;
        return std::clamp(static_cast<long>(boundary), low, high - 1);
    };
    while (low < high) {
        std::optional<long> next;
        if (slowTrials < 3) next = within(zeroCrossing(previous, latest));
        if (slowTrials < 3 && !next) next = within(zeroCrossing(below, above));
        const long boundary = next.value_or(low + (high - low) / 2);
        const GapTrial trial = gap.atBoundary(boundary);
        const bool halvedGap = std::abs(trial.gap) <= std::abs(latest.gap) / 2.0;
        previous = latest;
        latest = trial;
        if (trial.gap == 0.0 || (trial.gap > 0.0) == slowestHigh) {
            low = boundary + 1;
            below = trial;
        } else {
            high = boundary;
            above = trial;
        }
        if (high - low <= widthBefore / 2 || halvedGap) {
            widthBefore = high - low;
            slowTrials = 0;
        } else {
            ++slowTrials;
        }
    }
    return low;
}

}  // namespace zembranox::engine

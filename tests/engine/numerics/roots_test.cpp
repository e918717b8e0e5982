// The root finders on functions whose roots are known in closed form.
#include "engine/numerics/bracketed_root.hpp"
#include "engine/numerics/newton_root.hpp"
#include "engine/numerics/rounding_boundaries.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <optional>
#include <stdexcept>

namespace zembranox::engine {
namespace {

struct KnownRoot {
    const char* function;
    std::function<double(double)> f;
    std::function<double(double)> slope;
    double low, high;  // a bracket of the root
    double start;      // Newton's start
    double root;
};

const KnownRoot knownRoots[] = {
    {"x^2 - 2", [](double x) { return x * x - 2.0; }, [](double x) { return 2.0 * x; }, 0.0, 2.0, 1.0, std::sqrt(2.0)},
    {"e^x - 10", [](double x) { return std::exp(x) - 10.0; }, [](double x) { return std::exp(x); }, 0.0, 5.0, 0.0,
     std::log(10.0)},
    // The fixed point of the cosine, 0.7390851332151607.
    {"cos x - x", [](double x) { return std::cos(x) - x; }, [](double x) { return -std::sin(x) - 1.0; }, 0.0, 1.0, 0.0,
     0.7390851332151607},
    // So flat below its root and steep above it that plain regula falsi creeps.
    {"x^10 - 0.5", [](double x) { return std::pow(x, 10.0) - 0.5; }, [](double x) { return 10.0 * std::pow(x, 9.0); },
     0.0, 1.5, 1.5, std::pow(0.5, 0.1)},
    // A straight line: the first step lands on the root exactly.
    {"x - 3", [](double x) { return x - 3.0; }, [](double) { return 1.0; }, 1.0, 5.0, 10.0, 3.0},
};

TEST(BracketedRoot, FindsTheKnownRoots) {
    for (const KnownRoot& k : knownRoots) {
        const double root = bracketedRoot(k.f, {k.low, k.f(k.low), k.high, k.f(k.high)});
        EXPECT_NEAR(root, k.root, 1e-12 * k.root) << k.function << std::setprecision(17) << " gave " << root;
    }
    // A root at an end is that end; the function is not called again.
    const auto never = [](double) -> double { throw std::logic_error("called"); };
    EXPECT_EQ(bracketedRoot(never, {2.0, 0.0, 4.0, 1.0}), 2.0);
    EXPECT_EQ(bracketedRoot(never, {2.0, -1.0, 4.0, 0.0}), 4.0);
}

TEST(NewtonRoot, FindsTheKnownRoots) {
    for (const KnownRoot& k : knownRoots) {
        const auto f = [&](double x) { return ValueSlope{k.f(x), k.slope(x)}; };
        const std::optional<double> root = newtonRoot(f, {k.start});
        ASSERT_TRUE(root) << k.function;
        EXPECT_NEAR(*root, k.root, 1e-12 * k.root) << k.function << std::setprecision(17) << " gave " << *root;
    }
}

TEST(NewtonRoot, AStepPastTheFloorGoesHalfWayThere) {
    // ln x from 3: the first step, 3 - 3 ln 3 = -0.296, would leave the
    // logarithm's domain; half way to the floor of 0 it goes to 1.5 instead.
    int steps = 0;
    double second = 0.0;
    const auto ln = [&](double x) {
        if (++steps == 2) second = x;
        return ValueSlope{std::log(x), 1.0 / x};
    };
    const std::optional<double> root = newtonRoot(ln, {3.0, 0.0});
    EXPECT_EQ(second, 1.5);
    ASSERT_TRUE(root);
    EXPECT_NEAR(*root, 1.0, 1e-12);
}

TEST(NewtonRoot, NoRootLeavesItEmpty) {
    // x^2 + 1 has no real root: every step moves by at least 1.
    const auto f = [](double x) { return ValueSlope{x * x + 1.0, 2.0 * x}; };
    EXPECT_FALSE(newtonRoot(f, {0.5}));
    // An exact zero at the start is the root.
    const auto line = [](double x) { return ValueSlope{x - 0.5, 1.0}; };
    EXPECT_EQ(newtonRoot(line, {0.5}), 0.5);
}

// Boundaries j + 0.5 tenths apart, as an implied PSA's are, on a gap that
// falls as the speed rises (exp, so not straight): the count at or below
// the root is the root rounded half up, in tenths.
struct TenthsGap {
    double root;
    GapTrial at(double speed) const { return {10.0 * speed, std::exp(-speed) - std::exp(-root)}; }
    GapTrial atBoundary(long j) const { return at((static_cast<double>(j) + 0.5) / 10.0); }
    double boundaryNear(double position) const { return std::floor(position); }
};

TEST(RoundingBoundaries, CountIsTheRootRoundedHalfUp) {
    const long count = 1000;  // boundaries up to 99.95
    for (const auto& [root, rounded] : {std::pair{0.04, 0L}, std::pair{0.05, 1L}, std::pair{1.234, 12L},
                                        std::pair{1.25, 13L}, std::pair{1.2499999, 12L}, std::pair{61.77, 618L},
                                        std::pair{99.96, 1000L}}) {
        const TenthsGap gap{root};
        // Slow speeds leave a positive gap.
        const long found = boundariesAtOrBelowRoot(gap, count, true, gap.at(0.0), gap.at(100.0));
        EXPECT_EQ(found, rounded) << "root " << root;
    }
}

}  // namespace
}  // namespace zembranox::engine

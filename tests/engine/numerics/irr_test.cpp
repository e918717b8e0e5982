#include "engine/numerics/irr.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zembranox::engine {
namespace {

constexpr double standardGuess = 0.008333333767950535;  // what the search hands in

struct IrrCase {
    const char* name;
    std::vector<double> flows;
    double guess;
};

void PrintTo(const IrrCase& c, std::ostream* out) { *out << c.name; }

class IrrFails : public ::testing::TestWithParam<IrrCase> {};

TEST_P(IrrFails, StatusOneAndRateZero) {
    const IrrCase& c = GetParam();
    const IrrResult r = computeIrr(c.flows.data(), static_cast<std::int16_t>(c.flows.size()), c.guess);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.rate, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IrrFails,
    ::testing::Values(
        // All zero: both sums stay 0 even after the move of the flat pair.
        IrrCase{"all zero", {0.0, 0.0, 0.0}, standardGuess},
        // No root above -1: forty secant steps run off towards large rates.
        IrrCase{"never change sign", {100.0, 100.0}, standardGuess},
        // The sum at the guess is negative, so the first step goes down to -1.000005.
        IrrCase{"first step below minus one", {-1.0, 0.0}, -1.0 + 5e-6},
        // The first flow found by a search: the sums at -0.99999 and -0.99998 are equal
        // and positive, so the flat-pair move takes x0 to exactly -1, where the
        // discounted sum would divide by zero.
        IrrCase{"flat pair move to minus one", {150000.00000195307, -1.0}, -1.0 + 1e-5}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) if (ch == ' ') ch = '_';
        return name;
    });

TEST(Irr, GuardsReadNoFlow) {
    for (std::int16_t count : {0, 1, -5}) {
        const IrrResult r = computeIrr(nullptr, count, standardGuess);
        EXPECT_EQ(r.status, 1) << "count " << count;
        EXPECT_EQ(r.rate, 0.0) << "count " << count;
    }
    for (double guess : {-1.0, -2.0}) {
        const IrrResult r = computeIrr(nullptr, 5, guess);
        EXPECT_EQ(r.status, 1) << "guess " << guess;
        EXPECT_EQ(r.rate, 0.0) << "guess " << guess;
    }
}

TEST(Irr, FindsTenPercentPerPeriod) {
    const std::vector<std::vector<double>> series = {{-100.0, 110.0}, {-100.0, 0.0, 121.0}};
    for (const auto& flows : series) {
        const IrrResult r = computeIrr(flows.data(), static_cast<std::int16_t>(flows.size()), standardGuess);
        EXPECT_EQ(r.status, 0) << flows.size() << " flows";
        EXPECT_NEAR(r.rate, 0.1, 1e-7) << flows.size() << " flows";
    }
}

TEST(Irr, ReadsOnlyCountFlows) {
    // The third flow would change the root if it were read.
    const double flows[] = {-100.0, 110.0, 5000.0};
    const IrrResult r = computeIrr(flows, 2, standardGuess);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.rate, 0.1, 1e-7);
}

TEST(Irr, SecantBelowMinusOneIsReplacedByMidpoint) {
    // The first secant step from the guess lands below -1; without the midpoint the
    // iteration would reach the other root of (1 + x)^2 = 0.5, at -1.707.
    const double flows[] = {-100.0, 0.0, 50.0};
    const IrrResult r = computeIrr(flows, 3, standardGuess);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.rate, std::sqrt(0.5) - 1.0, 1e-7);
}

// Factors made once give the very rates the running factor gives, for
// series that take the guess's step up and those that take it down. The
// program's trial schedules are swept in the annual model's tests.
TEST(Irr, AStartMadeOnceGivesTheSameRatesToTheBit) {
    static constexpr IrrStart start(standardGuess);
    const std::vector<std::vector<double>> series = {
        {-100.0, 110.0}, {-100.0, 0.0, 121.0}, {-100.0, 0.0, 50.0}, {100.0, -110.0}, {0.0, 0.0, 0.0}};
    for (const auto& flows : series) {
        const auto n = static_cast<std::int16_t>(flows.size());
        const IrrResult running = computeIrr(flows.data(), n, standardGuess);
        const IrrResult made = computeIrr(flows.data(), n, start);
        EXPECT_EQ(made.status, running.status) << flows.size() << " flows from " << flows[0];
        EXPECT_EQ(made.rate, running.rate) << flows.size() << " flows from " << flows[0];
    }
}

}  // namespace
}  // namespace zembranox::engine

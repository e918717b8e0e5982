#pragma once
// The internal rate of return of equally spaced cash flows, by a secant
// iteration. Knows nothing of loans. All amounts and rates are doubles.

#include <array>
#include <cstdint>

namespace zembranox::engine {

struct IrrResult {
    std::int16_t status = 1;  // 0 converged, 1 failed
    double rate = 0.0;        // per period as a fraction; exactly 0.0 on failure
};

// Uses flows[0] to flows[count - 1]; flows[0] is the flow now.
IrrResult computeIrr(const double* flows, std::int16_t count, double guess);

// The iteration's first two points are the guess and one step of 1e-5 from
// it, so a caller that always starts from the same guess can have their
// discount factors made once: each is (1 + x)^(k + 1) formed as the
// discounted sum forms it, factor * x + factor, so the sums and the rates are
// the same to the last bit. Made at compile time where the guess is a constant.
struct IrrStart {
    static constexpr double firstStep = 1e-5;
    static constexpr std::size_t flowsCovered = 362;
    double guess = 0.0;
    std::array<double, flowsCovered> atGuess{}, stepUp{}, stepDown{};

    constexpr explicit IrrStart(double startingGuess) : guess(startingGuess) {
        fill(atGuess, guess);
        fill(stepUp, guess + firstStep);
        fill(stepDown, guess - firstStep);
    }

private:
    static constexpr void fill(std::array<double, flowsCovered>& factors, double x) {
        double factor = 1.0;
        for (double& f : factors) f = factor = factor * x + factor;
    }
};

// As computeIrr from `start.guess`; faster where count is at most flowsCovered.
IrrResult computeIrr(const double* flows, std::int16_t count, const IrrStart& start);

}  // namespace zembranox::engine

// Secant iteration on the discounted sum of the flows. Everything is double;
// the discounted sum runs a factor D = D*x + D and a sum c/D + sum in index
// order, and the secant step forms its product before the division, so the
// rates found are the same to the last digit whatever the compiler.
#include "engine/numerics/irr.hpp"

#include "engine/numerics/arithmetic_check.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
constexpr IrrResult failed{1, 0.0};
constexpr double firstStep = IrrStart::firstStep;
constexpr double sumTolerance = 1e-9;   // times the largest absolute flow
constexpr double rateTolerance = 1e-7;  // on the change of the rate
constexpr int maximumIterations = 40;

// Each flow discounted one period more than its index.
double discountedSum(const double* flows, int count, double x) {
    double factor = 1.0;
    double sum = 0.0;
    for (int k = 0; k < count; ++k) {
        factor = factor * x + factor;
        sum = flows[k] / factor + sum;
    }
    return sum;
}

// The same sum with the factors already made.
double discountedSum(const double* flows, int count, const std::array<double, IrrStart::flowsCovered>& factors) {
    double sum = 0.0;
    for (int k = 0; k < count; ++k) sum = flows[k] / factors[static_cast<std::size_t>(k)] + sum;
    return sum;
}

double largestMagnitude(const double* flows, int count) {
    double largest = std::fabs(flows[0]);
    for (int k = 1; k < count; ++k) {
        const double c = flows[k];
        if (c > largest) {
            largest = c;
        } else if (-c > largest) {
            largest = -c;
        }
    }
    return largest;
}

IrrResult secant(const double* flows, int count, double guess, const IrrStart* start) {
    if (guess <= -1.0 || count <= 1) return failed;
    const bool made = start != nullptr && count <= static_cast<int>(IrrStart::flowsCovered);
    const double tolerance = largestMagnitude(flows, count) * sumTolerance;
    double x0 = guess;
    double f0 = made ? discountedSum(flows, count, start->atGuess) : discountedSum(flows, count, x0);
    const bool up = f0 > 0.0;
    double x1 = up ? x0 + firstStep : x0 - firstStep;
    if (x1 <= -1.0) return failed;
    double f1 = made ? discountedSum(flows, count, up ? start->stepUp : start->stepDown)
                     : discountedSum(flows, count, x1);
    for (int iteration = 0; iteration < maximumIterations; ++iteration) {
        if (f0 == f1) {
            x0 = x1 > x0 ? x0 - firstStep : x0 + firstStep;
            // A move to -1 or below has no discounted sum to take.
            if (x0 <= -1.0) return failed;
            f0 = discountedSum(flows, count, x0);
            if (f0 == f1) return failed;
        }
        double x2 = x1 - ((x1 - x0) * f1) / (f1 - f0);
        if (x2 <= -1.0) x2 = (x1 - 1.0) * 0.5;
        const double f2 = discountedSum(flows, count, x2);
        if (std::fabs(f2) < tolerance && std::fabs(x2 - x1) < rateTolerance) return {0, x2};
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = f2;
    }
    return failed;
}
}  // namespace

IrrResult computeIrr(const double* flows, std::int16_t count, double guess) {
    const ArithmeticCheck check;
    IrrResult result = secant(flows, count, guess, nullptr);
    result.rate = check.settle("rate of return", result.rate);
    return result;
}

IrrResult computeIrr(const double* flows, std::int16_t count, const IrrStart& start) {
    const ArithmeticCheck check;
    IrrResult result = secant(flows, count, start.guess, &start);
    result.rate = check.settle("rate of return", result.rate);
    return result;
}

}  // namespace zembranox::engine

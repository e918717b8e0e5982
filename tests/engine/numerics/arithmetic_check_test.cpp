// A division by zero, an overflow or an invalid operation inside a calculation
// ends it with ArithmeticFailure; nothing carries inf or nan onward. The
// annual model's calculations are checked in its own tests.
#include "engine/numerics/arithmetic_check.hpp"

#include "engine/numerics/irr.hpp"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

namespace zembranox::engine {
namespace {

constexpr double standardGuess = 0.008333333767950535;
constexpr int allFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

// Kept from the optimiser, so that each operation really runs.
double opaque(double x) {
    volatile double kept = x;
    return kept;
}

TEST(ArithmeticCheck, EachFaultThrowsNamingTheCalculation) {
    const double big = std::numeric_limits<double>::max();
    const struct {
        const char* fault;
        double (*operation)(double);
        double operand;
    } faults[] = {
        {"division by zero", [](double x) { return opaque(1.0) / x; }, 0.0},
        {"overflow", [](double x) { return x * opaque(2.0); }, big},
        {"invalid", [](double x) { return x / opaque(0.0); }, 0.0},
    };
    for (const auto& f : faults) {
        const ArithmeticCheck check;
        const double value = f.operation(opaque(f.operand));
        try {
            check.settle(f.fault, value);
            ADD_FAILURE() << f.fault << " gave " << value;
        } catch (const ArithmeticFailure& failure) {
            EXPECT_STREQ(failure.calculation(), f.fault);
        }
    }
}

TEST(ArithmeticCheck, FaultsInsideTheRateOfReturnThrow) {
    // The discounted sum of two flows near the largest double overflows.
    const double huge[] = {1e308, 1e308};
    EXPECT_THROW(computeIrr(huge, 2, standardGuess), ArithmeticFailure);
}

TEST(ArithmeticCheck, FlagsRaisedBeforeACalculationDoNotCount) {
    std::feraiseexcept(allFaults);
    const ArithmeticCheck check;
    EXPECT_EQ(check.settle("a sum", opaque(1.0) + opaque(2.0)), 3.0);
    const double flows[] = {-100.0, 110.0};
    std::feraiseexcept(allFaults);
    EXPECT_NO_THROW(computeIrr(flows, 2, standardGuess));
}

TEST(ArithmeticCheck, UnderflowAndInexactAreOrdinary) {
    const ArithmeticCheck check;
    EXPECT_NO_THROW(check.settle("a subnormal", opaque(1e-310) / opaque(3.0)));
    // Subnormal flows underflow at every division.
    const double tiny[] = {-1e-310, 1.1e-310};
    EXPECT_NO_THROW(computeIrr(tiny, 2, standardGuess));
}

}  // namespace
}  // namespace zembranox::engine

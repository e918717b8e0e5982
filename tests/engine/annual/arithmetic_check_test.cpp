// A division by zero, an overflow or an invalid operation inside a calculation
// ends it with ArithmeticFailure; nothing carries inf or nan onward.
#include "engine/arithmetic_failure.hpp"
#include "engine/baseline_yields.hpp"
#include "engine/cash_flow_schedule.hpp"
#include "engine/irr.hpp"

#include <gtest/gtest.h>

#include <cfenv>

namespace zembranox::engine {
namespace {

constexpr double standardGuess = 0.008333333767950535;
constexpr int allFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

TEST(ArithmeticCheck, FaultsInsideACalculationThrow) {
    // A stated rate of 0: the level payment divides 0 by 0.
    EXPECT_THROW(levelPayment(100000, 0.0, 360), ArithmeticFailure);
    Schedule schedule;
    EXPECT_THROW(buildSchedule(schedule, {100000, 0.0f, 360, 8.0f, 90000}, 0.0, 10.0f), ArithmeticFailure);
    // The discounted sum of two flows near the largest double overflows.
    const double huge[] = {1e308, 1e308};
    EXPECT_THROW(computeIrr(huge, 2, standardGuess), ArithmeticFailure);
    // The present value of so large a payment overflows at the first midpoint.
    EXPECT_THROW(yieldNoPrepay({100000, 9.5f, 360, 8.0f, 90000}, 1e308), ArithmeticFailure);
}

TEST(ArithmeticCheck, FlagsRaisedBeforeACalculationDoNotCount) {
    const engine::LoanTerms terms{100000, 9.5f, 360, 12.37f, 90000};
    const double flows[] = {-100.0, 110.0};
    Schedule schedule;
    std::feraiseexcept(allFaults);
    EXPECT_NO_THROW(levelPayment(100000, 0.01, 360));
    std::feraiseexcept(allFaults);
    EXPECT_NO_THROW(buildSchedule(schedule, terms, 0.01, 10.0f));
    std::feraiseexcept(allFaults);
    EXPECT_NO_THROW(computeIrr(flows, 2, standardGuess));
    std::feraiseexcept(allFaults);
    EXPECT_NO_THROW(yieldTwoPayments(terms));
}

TEST(ArithmeticCheck, UnderflowIsOrdinary) {
    // Subnormal flows underflow at every division.
    const double tiny[] = {-1e-310, 1.1e-310};
    EXPECT_NO_THROW(computeIrr(tiny, 2, standardGuess));
}

}  // namespace
}  // namespace zembranox::engine

// A division by zero, an overflow or an invalid operation inside one of the
// annual model's calculations ends it with ArithmeticFailure; nothing carries
// inf or nan onward. The check itself and the rate of return are tested with
// the numerics.
#include "engine/numerics/arithmetic_failure.hpp"
#include "engine/annual/baseline_yields.hpp"
#include "engine/annual/cash_flow_schedule.hpp"

#include <gtest/gtest.h>

#include <cfenv>

namespace zembranox::engine {
namespace {

constexpr int allFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

TEST(ArithmeticCheck, FaultsInsideACalculationThrow) {
    // A stated rate of 0: the level payment divides 0 by 0.
    EXPECT_THROW(levelPayment(100000, 0.0, 360), ArithmeticFailure);
    Schedule schedule;
    EXPECT_THROW(buildSchedule(schedule, {100000, 0.0f, 360, 8.0f, 90000}, 0.0, 10.0f), ArithmeticFailure);
    // The present value of so large a payment overflows at the first midpoint.
    EXPECT_THROW(yieldNoPrepay({100000, 9.5f, 360, 8.0f, 90000}, 1e308), ArithmeticFailure);
}

TEST(ArithmeticCheck, FlagsRaisedBeforeACalculationDoNotCount) {
    const engine::LoanTerms terms{100000, 9.5f, 360, 12.37f, 90000};
    Schedule schedule;
    std::feraiseexcept(allFaults);
    EXPECT_NO_THROW(levelPayment(100000, 0.01, 360));
    std::feraiseexcept(allFaults);
    EXPECT_NO_THROW(buildSchedule(schedule, terms, 0.01, 10.0f));
    std::feraiseexcept(allFaults);
    EXPECT_NO_THROW(yieldTwoPayments(terms));
}

}  // namespace
}  // namespace zembranox::engine

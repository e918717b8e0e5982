#include "engine/history/abs_speed.hpp"

#include "engine/conventions/level_payment.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace zembranox::engine {
namespace {

// A car pool at 1.5 ABS: in count 1 - 1.5 AGE / 100 of its loans are left,
// each at its amortised balance; its factors give 1.5 back.
TEST(AbsSpeed, HistoricalFromFactors) {
    for (const auto& [age, months] : {std::pair{0, 1}, std::pair{6, 1}, std::pair{12, 6}}) {
        const auto factor = [](int a) { return (1.0 - 1.5 * a / 100.0) * scheduledBalance(11.0 / 1200.0, 60 - a, 60); };
        const PoolRecord pool{11.0, 60, 60 - age, age, factor(age), factor(age + months)};
        const AbsSpeed s = historicalAbs(pool, months);
        ASSERT_TRUE(s.abs) << absSpeedMessage(s);
        EXPECT_NEAR(*s.abs, 1.5, 1e-12) << "age " << age << " over " << months;
    }
}

TEST(AbsSpeed, VerdictsForRowsWithoutASpeed) {
    const PoolRecord base{11.0, 60, 50, 10, 0.8, 0.75};
    PoolRecord noAge = base;
    noAge.loanAge.reset();
    PoolRecord rose = base;
    rose.endFactor = 0.81;
    PoolRecord gone = base;
    gone.endFactor = 0.0;
    for (const auto& [pool, end] : {std::pair{noAge, FactorSpeedEnd::found}, std::pair{rose, FactorSpeedEnd::factorRose},
                                    std::pair{gone, FactorSpeedEnd::paidOff}}) {
        const AbsSpeed s = historicalAbs(pool);
        EXPECT_EQ(s.end, end);
        EXPECT_FALSE(s.abs);
        EXPECT_FALSE(absSpeedMessage(s).empty());
    }
}

}  // namespace
}  // namespace zembranox::engine

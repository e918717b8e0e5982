#include "engine/history/period_speed.hpp"

#include "engine/conventions/level_payment.hpp"
#include "engine/conventions/prepayment_rates.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>

namespace zembranox::engine {
namespace {

// A pool's factor `months` on had it prepaid `psa` from its own age.
double factorAfter(const PoolRecord& pool, int months, double psa) {
    double survival = 1.0;
    for (int k = 1; k <= months; ++k) survival *= 1.0 - monthlyFromAnnual(psaCpr(psa, *pool.loanAge + k)) / 100.0;
    const double c = pool.grossCoupon / 1200.0;
    return pool.startFactor * scheduledBalance(c, pool.remainingTerm - months, pool.originalTerm) /
           scheduledBalance(c, pool.remainingTerm, pool.originalTerm) * survival;
}

PoolRecord pool(double coupon, int term, int age, double face, double startFactor, double psa, int months) {
    PoolRecord p{coupon, term, term - age, age, startFactor, 0.0, face};
    p.endFactor = factorAfter(p, months, psa);
    return p;
}

// Two pools over three months: a new one at 100 PSA, a seasoned one at 300.
// The group's PSA is the one speed at which both, each at its own age, end
// at the group's actual balance; the face-weighted average of their PSAs
// (200) does not.
TEST(PeriodSpeed, TwoPoolsByIterationNotByAverage) {
    const std::array pools{pool(8.0, 360, 4, 2'000'000, 0.98, 100.0, 3), pool(9.0, 360, 48, 2'000'000, 0.7, 300.0, 3)};
    const PeriodSpeed s = periodSpeed(pools, 3);
    ASSERT_EQ(s.end, PeriodSpeedEnd::found) << periodSpeedMessage(s);
    EXPECT_EQ(s.poolsUsed, 2);
    EXPECT_EQ(s.poolsLeftOut, 0);
    // SMM and CPR from the aggregate balances, as defined.
    const double survival = s.actualBalance / s.scheduledBalance;
    EXPECT_NEAR(std::pow(1.0 - s.smm / 100.0, 3.0), survival, 1e-15);
    EXPECT_NEAR(std::pow(1.0 - s.cpr / 100.0, 3.0 / 12.0), survival, 1e-15);
    ASSERT_TRUE(s.psa);
    // The root really is one: the pools at that speed end at the actual balance.
    const std::array atRoot{pool(8.0, 360, 4, 2'000'000, 0.98, *s.psa, 3), pool(9.0, 360, 48, 2'000'000, 0.7, *s.psa, 3)};
    EXPECT_NEAR(atRoot[0].endFactor * 2e6 + atRoot[1].endFactor * 2e6, s.actualBalance, 1e-6);
    EXPECT_GT(std::abs(*s.psa - 200.0), 10.0);
    // The seasoned pool prepays most of the dollars, so the group is nearer its speed.
    EXPECT_GT(*s.psa, 200.0);
}

// One pool alone gives its own speed, whatever else the group holds that
// cannot be used: a pool absent at the start, one whose factor rose, and
// one without a face to weigh it by (which the batch tool once weighed at 1).
// Alone, the faceless pool has its speed all the same.
TEST(PeriodSpeed, LeavesOutPoolsAbsentAtTheStartOrImpossible) {
    const PoolRecord used = pool(7.5, 360, 20, 1'000'000, 0.9, 175.0, 6);
    PoolRecord absent = pool(7.5, 360, 20, 5'000'000, 0.9, 175.0, 6);
    absent.startFactor = 0.0;
    PoolRecord rose = pool(7.5, 360, 20, 5'000'000, 0.9, 175.0, 6);
    rose.endFactor = 0.95;
    PoolRecord faceless = pool(8.5, 360, 40, 5'000'000, 0.8, 400.0, 6);
    faceless.originalFace.reset();
    const std::array pools{absent, used, rose, faceless};
    std::array<FactorSpeedEnd, 4> verdicts{};
    const PeriodSpeed s = periodSpeed(pools, 6, verdicts);
    EXPECT_EQ(s.poolsUsed, 1);
    EXPECT_EQ(s.poolsLeftOut, 3);
    EXPECT_EQ(verdicts, (std::array{FactorSpeedEnd::noStartFactor, FactorSpeedEnd::found, FactorSpeedEnd::factorRose,
                                    FactorSpeedEnd::noFace}));
    EXPECT_EQ(verdictName(FactorSpeedEnd::noFace), "no-face");
    ASSERT_TRUE(s.psa);
    EXPECT_NEAR(*s.psa, 175.0, 1e-9);
    EXPECT_EQ(s.actualBalance, used.endFactor * 1'000'000);
    const FactorSpeed alone = factorSpeed(faceless, 6);
    EXPECT_EQ(alone.end, FactorSpeedEnd::found);
    ASSERT_TRUE(alone.psa);
    EXPECT_NEAR(*alone.psa, 400.0, 1e-9);
}

// A paid-off pool counts: its balance is gone from the group's. Over one
// month, every pool in its 21st, the PSA is the group's CPR over 0.2 x 21.
TEST(PeriodSpeed, PaidOffPoolWeighsInTheGroup) {
    PoolRecord gone = pool(7.5, 360, 20, 1'000'000, 0.9, 175.0, 1);
    gone.endFactor = 0.0;
    const std::array pools{pool(7.5, 360, 20, 1'000'000, 0.9, 175.0, 1), gone};
    const PeriodSpeed s = periodSpeed(pools, 1);
    EXPECT_EQ(s.poolsUsed, 2);
    EXPECT_GT(s.smm, 50.0);
    ASSERT_TRUE(s.psa);
    EXPECT_NEAR(*s.psa, 100.0 * s.cpr / (0.2 * 21), 1e-9);
}

struct Verdict {
    const char* what;
    std::array<PoolRecord, 2> pools;
    int months;
    std::string_view verdict;  // as the tools write it
    bool psa;
};

void PrintTo(const Verdict& v, std::ostream* out) { *out << v.what; }

class PeriodVerdict : public ::testing::TestWithParam<Verdict> {};

TEST_P(PeriodVerdict, SaysWhy) {
    const Verdict& v = GetParam();
    const PeriodSpeed s = periodSpeed(v.pools, v.months);
    EXPECT_EQ(verdictName(s.end), v.verdict);
    EXPECT_EQ(s.psa.has_value(), v.psa);
    EXPECT_FALSE(periodSpeedMessage(s).empty());
}

const PoolRecord noAge{8.0, 360, 350, {}, 0.95, 0.93, 1.0};
const PoolRecord absent{8.0, 360, 350, 10, 0.0, 0.93, 1.0};
const PoolRecord paidOff{8.0, 360, 350, 10, 0.5, 0.0, 1.0};
const PoolRecord slow{8.0, 360, 350, 10, 0.95, 0.9499, 1.0};

INSTANTIATE_TEST_SUITE_P(
    Groups, PeriodVerdict,
    ::testing::Values(Verdict{"a pool without an age", {noAge, paidOff}, 1, "found", false},
                      Verdict{"no pool there at the start", {absent, absent}, 1, "no-pools", false},
                      Verdict{"all paid off", {paidOff, absent}, 1, "paid-off", false},
                      Verdict{"slower than the schedule", {slow, absent}, 1, "below-schedule", false},
                      Verdict{"no months", {slow, slow}, 0, "bad-period", false}));

}  // namespace
}  // namespace zembranox::engine

#include "engine/history/generic_assumptions.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace zembranox::engine {
namespace {

// Each figure worked by hand from the rule beside it.
TEST(GenericAssumptions, WamCarriedForwardNeverPastMaturity) {
    EXPECT_EQ(updatedWam(340, 3, 350), 337);   // three months since the published WAM
    EXPECT_EQ(updatedWam(352, 2, 345), 345);   // but no more than the months to final maturity
    EXPECT_EQ(updatedWam({}, 5, 298), 298);    // none published: the months to maturity
    EXPECT_EQ(updatedWam(2, 4, 10), 0);
    EXPECT_EQ(updatedWala(14, 3), 17);
}

struct LoanAge {
    int originalMaturity;
    std::optional<int> originalWam;
    int monthsSinceFormation;
    int currentWam;
    int age;
};

class CalculatedLoanAge : public ::testing::TestWithParam<LoanAge> {};

TEST_P(CalculatedLoanAge, FromTheTerms) {
    const LoanAge& c = GetParam();
    EXPECT_EQ(calculatedLoanAge(c.originalMaturity, c.originalWam, c.monthsSinceFormation, c.currentWam), c.age);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, CalculatedLoanAge,
    ::testing::Values(LoanAge{360, 358, 12, 345, 14},   // 2 months old at formation, 12 since
                      LoanAge{360, 358, 12, 350, 10},   // capped at 360 - 350: the loans amortised slower
                      LoanAge{360, {}, 12, 331, 29},    // no original WAM: maturity less current WAM
                      LoanAge{180, 180, 0, 180, 0},     // a new pool of new loans
                      LoanAge{360, 362, 0, 362, 0}));   // a WAM longer than the maturity gives no negative age

TEST(GenericAssumptions, AgeThatOverrunsTheTermIsTheTermLessWam) {
    EXPECT_EQ(ageWithinTerm(20, 345, 360), 15);
    EXPECT_EQ(ageWithinTerm(15, 345, 360), 15);
    EXPECT_EQ(ageWithinTerm(30, 170, 180), 10);
    EXPECT_EQ(ageWithinTerm(5, 100, 360), 5);
}

TEST(GenericAssumptions, WacFromTheProgrammeSpread) {
    EXPECT_EQ(assumedWac(9.0, Programme::ginnieI), 9.5);
    EXPECT_EQ(assumedWac(9.0, Programme::ginnieII), 9.75);
    EXPECT_EQ(assumedWac(7.0, Programme::fannieMae), 7.65);
    EXPECT_EQ(assumedWac(7.0, Programme::freddieMac), 7.65);
    EXPECT_EQ(programmeNamed("gnma ii"), Programme::ginnieII);
    EXPECT_EQ(programmeNamed("Freddie Mac"), Programme::freddieMac);
    EXPECT_FALSE(programmeNamed("GNMA III"));
}

// The market's one-month example pool without its WALA: its loans, 360
// months at origination, have 344 left, so they are 16 months old, the age
// the example reads its MONTH 17 from. Its WAC missing, a Ginnie I 9 % pool's
// is 9.5.
TEST(GenericAssumptions, FillTheExamplePoolsGaps) {
    PoolRecord pool{std::nan(""), 359, 344, {}, 0.85150625, 0.84732282};
    fillGenericAssumptions(pool, {360, 9.0, Programme::ginnieI});
    EXPECT_EQ(pool.grossCoupon, 9.5);
    EXPECT_EQ(pool.loanAge, 16);
    const FactorSpeed speed = factorSpeed(pool);
    ASSERT_TRUE(speed.psa);
    EXPECT_EQ(std::floor(*speed.psa * 100 + 0.5) / 100, 150.00);
    // A published age past the maturity is cut to it; without a maturity nothing is filled.
    PoolRecord overrun{9.5, 359, 344, 20, 0.8, 0.79};
    fillGenericAssumptions(overrun, {360, {}, {}});
    EXPECT_EQ(overrun.loanAge, 16);
    PoolRecord bare{9.5, 359, 344, {}, 0.8, 0.79};
    fillGenericAssumptions(bare, {});
    EXPECT_FALSE(bare.loanAge);
}

}  // namespace
}  // namespace zembranox::engine

#include "engine/conventions/yields.hpp"

#include "engine/common/printed.hpp"

#include <gtest/gtest.h>

namespace zembranox::engine {
namespace {

TEST(Yields, BondEquivalentOfAMortgageYield) {
    // 200 (1.01^6 - 1) = 12.3040301202, worked by hand.
    EXPECT_NEAR(bondEquivalentOf(12.0), 12.3040301202, 1e-9);
    EXPECT_NEAR(mortgageYieldOf(12.3040301202), 12.0, 1e-9);
    EXPECT_EQ(bondEquivalentOf(0.0), 0.0);
    // The market's yield example: 8.93863 monthly is 9.10675 semi-annual.
    EXPECT_EQ(printed(bondEquivalentOf(8.93863), 5), 9.10675);
    EXPECT_EQ(printed(mortgageYieldOf(9.10675), 5), 8.93863);
    // A tiny yield keeps its digits: to second order each is the other
    // plus or minus its square over 480 (the binomial series, by hand).
    EXPECT_NEAR(bondEquivalentOf(1e-10), 1e-10 + 1e-20 / 480.0, 1e-25);
    EXPECT_NEAR(mortgageYieldOf(1e-10), 1e-10 - 1e-20 / 480.0, 1e-25);
}

}  // namespace
}  // namespace zembranox::engine

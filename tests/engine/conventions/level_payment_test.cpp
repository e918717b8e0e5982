#include "engine/conventions/level_payment.hpp"

#include "engine/common/printed.hpp"

#include <gtest/gtest.h>

namespace zembranox::engine {
namespace {

// The market's factor example: a Ginnie I 9.0 % pool of 9.5 % loans, 359
// months at issue, with 344 and then 343 months left. The 360-month balances
// are a reference computation of the same formula.
TEST(LevelPayment, ScheduledBalanceOfTheFactorExample) {
    const double c = 9.5 / 1200.0;
    EXPECT_EQ(printed(scheduledBalance(c, 344, 359), 8), 0.99213300);
    EXPECT_EQ(printed(scheduledBalance(c, 343, 359), 8), 0.99157471);
    EXPECT_EQ(printed(scheduledBalance(c, 344, 360), 8), 0.99164500);
    EXPECT_EQ(printed(scheduledBalance(c, 343, 360), 8), 0.99108698);
    EXPECT_EQ(scheduledBalance(c, 359, 359), 1.0);
    EXPECT_EQ(scheduledBalance(c, 0, 359), 0.0);
}

TEST(LevelPayment, ScheduledShareRepaid) {
    // The market's first-month example, per unit of a new 9.5 % loan over 360
    // months: 0.00049188 of scheduled amortisation.
    EXPECT_EQ(printed(repaidShare(9.5 / 1200.0, 360), 8), 0.00049188);
    // 8 % over 360 months keeps 0.999329021 of a dollar after a month, worked by hand.
    EXPECT_EQ(printed(1.0 - repaidShare(8.0 / 1200.0, 360), 9), 0.999329021);
    EXPECT_EQ(printed(scheduledBalance(8.0 / 1200.0, 359, 360), 9), 0.999329021);
    // The last month repays what is left; without interest the parts are equal.
    EXPECT_EQ(repaidShare(9.5 / 1200.0, 1), 1.0);
    EXPECT_EQ(repaidShare(0.0, 4), 0.25);
    const std::vector<double> shares = repaidShares(9.5 / 1200.0, 360);
    ASSERT_EQ(shares.size(), 361u);
    EXPECT_EQ(shares[360], repaidShare(9.5 / 1200.0, 360));
    EXPECT_EQ(shares[1], 1.0);
}

// Without interest the loans amortise in equal parts: 90 of 360 months left
// is a quarter of par, worked by hand.
TEST(LevelPayment, ZeroCouponAmortisesStraight) {
    EXPECT_EQ(scheduledBalance(0.0, 90, 360), 0.25);
}

}  // namespace
}  // namespace zembranox::engine

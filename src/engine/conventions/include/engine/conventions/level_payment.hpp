#pragma once
// A level-payment loan's scheduled balance, at a monthly coupon c (a
// fraction): with M of M0 months left it is [1 - (1 + c)^-M] / [1 - (1 +
// c)^-M0] of par, and the scheduled payment with R months left repays c /
// ((1 + c)^R - 1) of the balance, 1 - BAL(R - 1) / BAL(R). Both from one
// power, (1 + c)^n - 1 through log1p and expm1; at no coupon the loan repays
// in equal parts.

#include <vector>

namespace zembranox::engine {

// The share of the balance the scheduled payment repays with `monthsLeft`
// months to run; with one month left, all of it.
double repaidShare(double monthlyCoupon, int monthsLeft);

// repaidShare for 1 to `months` months left, at [R]; [0] unused.
std::vector<double> repaidShares(double monthlyCoupon, int months);

// The scheduled balance with `remaining` of `original` months left, a fraction of par.
double scheduledBalance(double monthlyCoupon, int remaining, int original);

}  // namespace zembranox::engine

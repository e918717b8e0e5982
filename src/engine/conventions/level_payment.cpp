#include "engine/conventions/level_payment.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
// (1 + c)^n - 1.
double powerLessOne(double c, double n) { return std::expm1(n * std::log1p(c)); }
}  // namespace

double repaidShare(double monthlyCoupon, int monthsLeft) {
    if (monthsLeft == 1) return 1.0;
    return monthlyCoupon == 0.0 ? 1.0 / monthsLeft : monthlyCoupon / powerLessOne(monthlyCoupon, monthsLeft);
}

std::vector<double> repaidShares(double monthlyCoupon, int months) {
    std::vector<double> shares(static_cast<std::size_t>(months) + 1);
    for (int left = 1; left <= months; ++left) shares[static_cast<std::size_t>(left)] = repaidShare(monthlyCoupon, left);
    return shares;
}

double scheduledBalance(double monthlyCoupon, int remaining, int original) {
    if (monthlyCoupon == 0.0) return static_cast<double>(remaining) / original;
    return powerLessOne(monthlyCoupon, -remaining) / powerLessOne(monthlyCoupon, -original);
}

}  // namespace zembranox::engine

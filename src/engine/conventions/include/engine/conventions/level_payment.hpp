#pragma once
// A level-payment loan's scheduled balance, at a monthly coupon c (a
// fraction): with M of M0 months left it is [1 - (1 + c)^-M] / [1 - (1 +
// c)^-M0] of par, and the scheduled payment with R months left repays c /
// ((1 + c)^R - 1) of the balance, 1 - BAL(R - 1) / BAL(R). Both from one
// power, (1 + c)^n - 1 through log1p and expm1, its logarithm taken once
// per coupon; at no coupon the loan repays in equal parts.

#include <cmath>
#include <vector>

namespace zembranox::engine {

class LevelPayment {
public:
    explicit LevelPayment(double monthlyCoupon) : coupon_(monthlyCoupon), log1_(std::log1p(monthlyCoupon)) {}

    // The share of the balance the scheduled payment repays with `monthsLeft`
    // months to run; with one month left, all of it.
    double repaidShare(int monthsLeft) const {
        if (monthsLeft == 1) return 1.0;
        return coupon_ == 0.0 ? 1.0 / monthsLeft : coupon_ / powerLessOne(monthsLeft);
    }

    // The scheduled balance with `remaining` of `original` months left, a fraction of par.
    double scheduledBalance(int remaining, int original) const {
        if (coupon_ == 0.0) return static_cast<double>(remaining) / original;
        return powerLessOne(-remaining) / powerLessOne(-original);
    }

private:
    // (1 + c)^n - 1.
    double powerLessOne(int n) const { return std::expm1(n * log1_); }

    double coupon_;
    double log1_;  // ln(1 + c)
};

inline double repaidShare(double monthlyCoupon, int monthsLeft) {
    return LevelPayment(monthlyCoupon).repaidShare(monthsLeft);
}

inline double scheduledBalance(double monthlyCoupon, int remaining, int original) {
    return LevelPayment(monthlyCoupon).scheduledBalance(remaining, original);
}

// repaidShare for 1 to `months` months left, at [R]; [0] unused.
std::vector<double> repaidShares(double monthlyCoupon, int months);

}  // namespace zembranox::engine

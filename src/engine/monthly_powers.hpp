#pragma once
// The powers that every speed of one loan shares, worked out once: the
// re-amortising denominators of the monthly model and the discount of each
// month at one yield. Each entry is the very power the plain functions take
// month by month, so a search over speeds gives their figures to the bit.

#include "engine/desk_terms.hpp"
#include "engine/monthly_schedule.hpp"

#include <array>

namespace zembranox::engine {

struct AmortisationPowers {
    double coupon = 0.0;                   // the program's monthly rate of the stated rate
    double net = 0.0;                      // the same of the net rate
    std::array<double, 361> payoff{};      // [R]: 1 - (1 + coupon)^(-R)
    int months = 0;
};

// The terms must have passed the checks.
AmortisationPowers amortisationPowers(const DeskTerms& terms);
// buildMonthlySchedule without its checks, from the loan's powers.
void runMonthlySchedule(MonthlySchedule& schedule, const DeskTerms& terms, const AmortisationPowers& powers,
                        const Speed& speed);

struct DiscountPowers {
    std::array<double, 361> growth{};  // [k]: (1 + y/1200)^k
};

DiscountPowers discountPowers(double yieldPercent, int months);
// priceAtYield and macaulayDuration from the powers of their yield.
double discountedPrice(const MonthlySchedule& flows, const DiscountPowers& powers);
double discountedDuration(const MonthlySchedule& flows, const DiscountPowers& powers);

}  // namespace zembranox::engine

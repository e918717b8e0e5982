#include "engine/flows/pool_terms.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
bool within(double x, double low, double high) { return x >= low && x <= high; }
}  // namespace

MonthlyCoupons monthlyCoupons(const PoolTerms& terms) {
    return {terms.grossCoupon / 1200.0, terms.netCoupon / 1200.0, (terms.grossCoupon - terms.netCoupon) / 1200.0};
}

std::string_view poolTermsProblem(const PoolTerms& terms) {
    if (!(std::isfinite(terms.balance) && terms.balance > 0.0)) return "current face must be above 0";
    if (!within(terms.grossCoupon, 0.0, 100.0)) return "gross coupon must be 0 to 100 %";
    if (!within(terms.netCoupon, 0.0, terms.grossCoupon)) return "net coupon must be 0 to the gross coupon";
    if (terms.remainingMonths < 1 || terms.remainingMonths > maxPoolMonths) {
        return "remaining term must be 1 to 600 months";
    }
    if (terms.age < 0) return "age must be 0 or more months";
    return {};
}

}  // namespace zembranox::engine

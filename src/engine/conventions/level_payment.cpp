#include "engine/conventions/level_payment.hpp"

namespace zembranox::engine {

std::vector<double> repaidShares(double monthlyCoupon, int months) {
    const LevelPayment loan(monthlyCoupon);
    std::vector<double> shares(static_cast<std::size_t>(months) + 1);
    for (int left = 1; left <= months; ++left) shares[static_cast<std::size_t>(left)] = loan.repaidShare(left);
    return shares;
}

}  // namespace zembranox::engine

#include "engine/desk/desk_measures.hpp"

#include "engine/numerics/arithmetic_check.hpp"
#include "engine/pricing/discount_function.hpp"

namespace zembranox::engine {

std::vector<double> monthlyYieldDiscounts(double yieldPercent, int months) {
    const ArithmeticCheck check;
    std::vector<double> discounts(static_cast<std::size_t>(months));
    FlatMortgageYield(yieldPercent).monthlyDiscounts(1.0 / 12.0, discounts);
    check.confirm("discounts at a yield");
    return discounts;
}

double discountedPrice(const CashFlows& flows, const std::vector<double>& discounts) {
    const ArithmeticCheck check;
    double price = 0.0;
    for (int k = 1; k <= flows.count(); ++k) price = price + flows.month(k).cashFlow * discounts[k - 1];
    return check.settle("price at a yield", price);
}

double macaulayDuration(const CashFlows& flows, const std::vector<double>& discounts) {
    const ArithmeticCheck check;
    double weighted = 0.0;
    double price = 0.0;
    for (int k = 1; k <= flows.count(); ++k) {
        const double value = flows.month(k).cashFlow * discounts[k - 1];
        weighted = weighted + k * value;
        price = price + value;
    }
    return check.settle("duration", weighted / price / 12.0);
}

double modifiedDuration(double macaulayYears, double yieldPercent) {
    return macaulayYears / (1.0 + yieldPercent / 1200.0);
}

double averageLife(const CashFlows& flows) {
    const ArithmeticCheck check;
    double weighted = 0.0;
    double repaid = 0.0;
    for (int k = 1; k <= flows.count(); ++k) {
        weighted = weighted + k * flows.month(k).principal;
        repaid = repaid + flows.month(k).principal;
    }
    return check.settle("average life", weighted / repaid / 12.0);
}

}  // namespace zembranox::engine

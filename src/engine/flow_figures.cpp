#include "engine/flow_figures.hpp"

#include "arithmetic_check.hpp"
#include "monthly_powers.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
double growth(double monthlyYield, int month) { return std::pow(1.0 + monthlyYield, static_cast<double>(month)); }
}  // namespace

DiscountPowers discountPowers(double yieldPercent, int months) {
    const double y = yieldPercent / 1200.0;
    DiscountPowers powers;
    for (int k = 1; k <= months; ++k) powers.growth[k] = growth(y, k);
    return powers;
}

double discountedPrice(const MonthlySchedule& flows, const DiscountPowers& powers) {
    const ArithmeticCheck check;
    double price = 0.0;
    for (int k = 1; k <= flows.months; ++k) price = price + flows.flow[k] / powers.growth[k];
    return check.settle("price at a yield", price);
}

double discountedDuration(const MonthlySchedule& flows, const DiscountPowers& powers) {
    const ArithmeticCheck check;
    double weighted = 0.0;
    double price = 0.0;
    for (int k = 1; k <= flows.months; ++k) {
        const double value = flows.flow[k] / powers.growth[k];
        weighted = weighted + k * value;
        price = price + value;
    }
    return check.settle("duration", weighted / price / 12.0);
}

YieldAtPrice scheduleYield(const MonthlySchedule& flows) { return yieldAtPrice(flows.flow.data(), flows.months + 1); }

double priceAtYield(const MonthlySchedule& flows, double yieldPercent) {
    const ArithmeticCheck check;
    const DiscountPowers powers = discountPowers(yieldPercent, flows.months);
    check.confirm("price at a yield");
    return discountedPrice(flows, powers);
}

double averageLife(const MonthlySchedule& flows) {
    const ArithmeticCheck check;
    double weighted = 0.0;
    double repaid = 0.0;
    for (int k = 1; k <= flows.months; ++k) {
        weighted = weighted + k * flows.principal[k];
        repaid = repaid + flows.principal[k];
    }
    return check.settle("average life", weighted / repaid / 12.0);
}

double macaulayDuration(const MonthlySchedule& flows, double yieldPercent) {
    const ArithmeticCheck check;
    const DiscountPowers powers = discountPowers(yieldPercent, flows.months);
    check.confirm("duration");
    return discountedDuration(flows, powers);
}

double modifiedDuration(double macaulayYears, double yieldPercent) {
    return macaulayYears / (1.0 + yieldPercent / 1200.0);
}

double bondEquivalentYield(double yieldPercent) {
    return 2.0 * (std::pow(1.0 + yieldPercent / 1200.0, 6.0) - 1.0) * 100.0;
}

}  // namespace zembranox::engine

#include "engine/pricing/discount_function.hpp"

#include <cmath>
#include <cstddef>

namespace zembranox::engine {

void DiscountFunction::monthlyDiscounts(double firstYears, std::span<double> out) const {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = discount(firstYears + static_cast<double>(i) / 12.0);
}

FlatYield::FlatYield(double bondEquivalent) : log1_(std::log1p(bondEquivalent / 200.0)) {}

FlatYield FlatYield::ofLogGrowth(double logGrowth) { return FlatYield(LogGrowth{logGrowth}); }

double FlatYield::discount(double years) const { return std::exp(-2.0 * years * log1_); }

void FlatYield::monthlyDiscounts(double firstYears, std::span<double> out) const {
    const double monthly = std::exp(-log1_ / 6.0);
    double current = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        current = i % 12 == 0 ? std::exp(-2.0 * (firstYears + static_cast<double>(i / 12)) * log1_) : current * monthly;
        out[i] = current;
    }
}

FlatMortgageYield::FlatMortgageYield(double mortgageYield) : monthly_(mortgageYield / 1200.0) {}

double FlatMortgageYield::discount(double years) const { return std::pow(1.0 + monthly_, -12.0 * years); }

void FlatMortgageYield::monthlyDiscounts(double firstYears, std::span<double> out) const {
    const double firstMonths = 12.0 * firstYears;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::pow(1.0 + monthly_, -(firstMonths + static_cast<double>(i)));
}

}  // namespace zembranox::engine

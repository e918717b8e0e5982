#pragma once
// The desk's measures of a loan's monthly flows, whichever model made them:
// month k is k months away, and a yield is annual percent compounded
// monthly, month k discounted by (1 + y/1200)^-k. All double.

#include "engine/flows/cash_flows.hpp"

#include <vector>

namespace zembranox::engine {

// The discounts of months 1 to `months` at a monthly-compounded yield, percent.
std::vector<double> monthlyYieldDiscounts(double yieldPercent, int months);

// The sum of each month's flow times its discount, in dollars.
double discountedPrice(const CashFlows& flows, const std::vector<double>& discounts);
// Sum of k x the discounted flow of month k over their sum, in years (/ 12).
double macaulayDuration(const CashFlows& flows, const std::vector<double>& discounts);
// Macaulay / (1 + y/1200).
double modifiedDuration(double macaulayYears, double yieldPercent);
// Sum of k x the principal of month k over the sum of the principal, in years (/ 12).
double averageLife(const CashFlows& flows);

}  // namespace zembranox::engine

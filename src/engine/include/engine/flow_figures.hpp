#pragma once
// Figures of a pool's monthly flows, whichever model made them. All double.
// Yields are annual percentages compounded monthly: month k is discounted by
// (1 + y/1200)^k, the power taken afresh for every month.

#include "engine/monthly_schedule.hpp"
#include "engine/yield_at_price.hpp"

namespace zembranox::engine {

// The yield at the price in flows.flow[0], exactly as the search takes a trial's.
YieldAtPrice scheduleYield(const MonthlySchedule& flows);
// The sum of flow[k] / (1 + y/1200)^k over the months, in dollars.
double priceAtYield(const MonthlySchedule& flows, double yieldPercent);
// Sum of k x principal[k] over the sum of principal[k], in years (/ 12).
double averageLife(const MonthlySchedule& flows);
// Sum of k x the discounted flow[k] over their sum, in years (/ 12).
double macaulayDuration(const MonthlySchedule& flows, double yieldPercent);
// Macaulay / (1 + y/1200).
double modifiedDuration(double macaulayYears, double yieldPercent);
// 2 x ((1 + y/1200)^6 - 1), in percent: the semi-annual yield of a monthly one.
double bondEquivalentYield(double yieldPercent);

}  // namespace zembranox::engine

#pragma once
// Dates on a curve's axis: years from settlement by Actual/365 Fixed, the
// actual days between them over 365. A pool's month is paid on its payment
// date (month k on the day the month k after settlement's would first pay:
// the 15th, with a 45-day delay, from the next month on), and sits on the curve there; the
// pool's own 30/360 years still give its yield, accrued interest and
// average life, as the standard formulas have them.

#include "engine/conventions/day_count.hpp"
#include "engine/conventions/settlement.hpp"

#include <span>

namespace zembranox::rates {

int actualDays(const engine::Date& from, const engine::Date& to);
double curveYears(const engine::Date& settlement, const engine::Date& paid);

// The curve's years of months 1 to out.size() of a pool's flows.
void poolFlowYears(const engine::Settlement& settlement, std::span<double> out);

}  // namespace zembranox::rates

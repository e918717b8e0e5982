#include "engine/flows/refinance_model.hpp"

#include "engine/conventions/prepayment_rates.hpp"
#include "engine/text/refusal.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
bool finiteAtLeast(double x, double low) { return std::isfinite(x) && x >= low; }
}  // namespace

std::string_view refinanceParametersProblem(const RefinanceParameters& p) {
    if (!(finiteAtLeast(p.turnoverCpr, 0.0) && p.turnoverCpr <= 100.0)) return "turnover must be 0 to 100 % CPR";
    if (p.rampMonths < 1 || p.rampMonths > 360) return "the seasoning ramp must be 1 to 360 months";
    for (double m : p.season) {
        if (!finiteAtLeast(m, 0.0)) return "each month's turnover multiple must be 0 or more";
    }
    if (!(finiteAtLeast(p.refinanceCeiling, 0.0) && p.refinanceCeiling <= 100.0)) {
        return "the refinancing ceiling must be 0 to 100 % CPR";
    }
    if (!std::isfinite(p.midpoint)) return "the incentive's midpoint must be a number";
    if (!finiteAtLeast(p.slope, 0.0)) return "the S-curve's slope must be 0 or more";
    if (!(finiteAtLeast(p.burnoutFloor, 0.0) && p.burnoutFloor <= 1.0)) return "the burnout floor must be 0 to 1";
    if (!(std::isfinite(p.startFactor) && p.startFactor > 0.0 && p.startFactor <= 1.0)) {
        return "the pool's factor must be above 0 and at most 1";
    }
    return {};
}

RefinanceModel::RefinanceModel(const RefinanceParameters& parameters)
    : p_(parameters), ceilingSmm_(monthlyFromAnnual(p_.refinanceCeiling) / 100.0) {
    refuse(refinanceParametersProblem(p_));
    for (int age = 0; age <= p_.rampMonths; ++age) {
        for (int calendar = 0; calendar <= 12; ++calendar) {
            PoolMonth m;
            m.loanAge = age;
            m.calendarMonth = calendar;
            turnoverSmms_.push_back(monthlyFromAnnual(turnoverCpr(m)) / 100.0);
        }
    }
}

double RefinanceModel::turnoverCpr(const PoolMonth& month) const {
    const double seasoning = std::clamp(static_cast<double>(month.loanAge) / p_.rampMonths, 0.0, 1.0);
    const double season = month.calendarMonth > 0 ? p_.season[static_cast<std::size_t>(month.calendarMonth - 1)] : 1.0;
    return p_.turnoverCpr * seasoning * season;
}

}  // namespace zembranox::engine

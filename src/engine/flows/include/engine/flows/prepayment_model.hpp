#pragma once
// How a pool's borrowers prepay, month by month: a model gives the SMM of
// each month from what is known of it then (the month, the loans' age, how
// much of the pool is left, and on a rate path the rate they could
// refinance at). The market's fixed speeds are models that read only the
// month or the age; a model that answers to rates reads the path's state.
// Generators call it once a month, in order.

#include "engine/conventions/speed.hpp"

#include <cmath>
#include <memory>
#include <span>

namespace zembranox::engine {

struct PoolMonth {
    int month = 1;       // of the flows, from 1
    int loanAge = 1;     // MONTH: the loans' age at the month's end, months since origination
    double factor = 1.0;  // the balance before the month over the balance before the first
    double grossCoupon = 0.0;  // the loans' coupon, percent a year: what a refinancing saves is measured from it
    // The calendar month, 1 to 12, for a model with a season; 0 when the flows are not dated.
    int calendarMonth = 0;
    // The mortgage rate the borrowers could refinance at this month, percent; NaN off a rate path.
    double mortgageRate = NAN;
};

class PrepaymentModel {
public:
    virtual ~PrepaymentModel() = default;
    // The month's SMM: a fraction, 0 to 1, of the balance left after its scheduled principal.
    virtual double smm(const PoolMonth& month) const = 0;
};

// What a rate path tells the models: its mortgage rate month by month (month
// k at k - 1, the last carrying on) and the calendar month of the first.
struct RatePath {
    std::span<const double> mortgageRates;
    int firstCalendarMonth = 0;
};

// The model of a speed as the market states it: SMM, CPR, PSA or a vector
// of SMMs. std::invalid_argument for the annual convention, which is the
// program's year-end model and no monthly one, or a speed speedProblem refuses.
std::unique_ptr<PrepaymentModel> speedModel(const Speed& speed);

}  // namespace zembranox::engine

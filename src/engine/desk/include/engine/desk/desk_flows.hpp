#pragma once
// The flows of the desk's loan at one speed, in either model, in the one
// shape of cash flows. Under the annual convention they come from the
// program's own schedule, built exactly as the search builds a trial; under
// the market's speeds from the pass-through, its coupons the program's
// monthly rates (rate / 1200 divided in single, widened), so that at no
// prepayment it pays the program's level payment.

#include "engine/annual/schedule.hpp"
#include "engine/conventions/speed.hpp"
#include "engine/desk/desk_terms.hpp"
#include "engine/flows/cash_flows.hpp"
#include "engine/flows/pool_terms.hpp"

#include <vector>

namespace zembranox::engine {

struct DeskFlows {
    SpeedUnit unit = SpeedUnit::cpr;
    // Month by month. Under the annual convention a month's principal is its
    // flow less a month's interest at the program's monthly rate on the
    // balance before it, the balance carried month by month from the flows.
    CashFlows flows;
    // The program's schedule of the annual convention; left untouched otherwise.
    Schedule annual;
};

// The pool the monthly model runs, and the coupons it runs at.
PoolTerms deskPool(const DeskTerms& terms);
MonthlyCoupons deskCoupons(const DeskTerms& terms);

// std::invalid_argument for terms or a speed that deskTermsProblemExceptPrice
// or speedProblem refuse.
void buildDeskFlows(DeskFlows& flows, const DeskTerms& terms, const Speed& speed);

// The flows as a rate of return reads them: minus the price, then each month's.
std::vector<double> irrFlows(const CashFlows& flows, double price);

// The balance at the end of whole year `year` (1 to months / 12) as a percent
// of the principal balance: under the annual convention the schedule's own
// year-end balance, the one the printed report shows.
double yearEndBalancePercent(const DeskFlows& flows, const DeskTerms& terms, int year);

}  // namespace zembranox::engine

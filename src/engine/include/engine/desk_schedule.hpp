#pragma once
// The flows of a pool at one speed in either model, in one shape. Under the
// annual convention they come from the program's own schedule, built exactly
// as the search builds a trial; under CPR and PSA from the monthly model.

#include "engine/desk_terms.hpp"
#include "engine/monthly_schedule.hpp"
#include "engine/schedule.hpp"

namespace zembranox::engine {

struct DeskSchedule {
    SpeedConvention convention = SpeedConvention::cpr;
    // The flows month by month. For the annual convention the flows are the
    // program's schedule's, and the principal of month k is its flow less a
    // month's interest at the program's monthly rate on the balance before it,
    // the balance carried month by month from the flows.
    MonthlySchedule flows;
    // The program's schedule of the annual convention; left untouched otherwise.
    Schedule annual;
};

// std::invalid_argument for terms or a speed that deskTermsProblem or
// speedProblem refuse (a price paid of 0 is only stored, as -0 in flows[0]).
void buildDeskSchedule(DeskSchedule& schedule, const DeskTerms& terms, const Speed& speed);

// The balance at the end of whole year `year` (1 to months / 12) as a percent
// of the principal balance: under the annual convention the schedule's own
// year-end balance, the one the printed report shows.
double yearEndBalancePercent(const DeskSchedule& schedule, const DeskTerms& terms, int year);

}  // namespace zembranox::engine

// Placeholders until the engine lands.
#include "analysis/baseline_yields.hpp"
#include "analysis/cash_flow_schedule.hpp"
#include "analysis/irr.hpp"
#include "analysis/prepay_search.hpp"

namespace zembranox::analysis {
IrrResult computeIrr(const double*, std::int16_t, double) { return {}; }
double monthlyRate(float) { return 0; }
double levelPayment(double, double, double) { return 0; }
int buildSchedule(Schedule&, const entry::LoanTerms&, double, float) { return 0; }
std::optional<double> yieldNoPrepay(const entry::LoanTerms&, double) { return {}; }
std::optional<double> yieldTwoPayments(const entry::LoanTerms&) { return {}; }
bool yieldAttainable(const entry::LoanTerms&, double, double) { return false; }
SearchOutcome runPrepaySearch(Schedule&, const entry::LoanTerms&, SearchObserver&) { return {}; }
}  // namespace zembranox::analysis

#pragma once
// The search for the implied annual prepayment: a bisection over 0 to 100
// percent in trials of one decimal, each trial's yield the rate of return of
// its schedule. The caller sees every trial and redraw through an observer.

#include "engine/annual/schedule.hpp"
#include "engine/annual/analysis_observer.hpp"
#include "engine/annual/loan_terms.hpp"

namespace zembranox::engine {

enum class SearchEnd { result, irrExceedsLimit, unableToSolve };

struct SearchOutcome {
    SearchEnd end = SearchEnd::result;
    float impliedPrepay = 0.0f;  // the trial most recently taken up
    double trialYield = 0.0;     // the yield of the trial most recently evaluated
    int trials = 0;              // trials evaluated
};

// Leaves the schedule of the last trial evaluated in `schedule`.
SearchOutcome runPrepaySearch(Schedule& schedule, const LoanTerms& terms, AnalysisObserver& observer);

}  // namespace zembranox::engine

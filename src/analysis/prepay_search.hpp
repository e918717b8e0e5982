#pragma once
// The search for the implied annual prepayment: a bisection over 0 to 100
// percent in trials of one decimal, each trial's yield the rate of return of
// its schedule. The caller sees every trial and redraw through an observer.

#include "analysis/schedule.hpp"
#include "entry/loan_terms.hpp"

namespace zembranox::analysis {

class SearchObserver {
public:
    // Called before every step of the search; may throw to abandon it.
    virtual void checkpoint() = 0;
    // The trial's rate of return is known (annual percent, two decimals).
    virtual void trialEvaluated(float trial, double trialYield) = 0;
    // Ten trials since the screen was drawn: draw it again with the last
    // evaluated trial.
    virtual void redraw(float lastTrial, double lastYield) = 0;

protected:
    ~SearchObserver() = default;
};

enum class SearchEnd { result, irrExceedsLimit, unableToSolve };

struct SearchOutcome {
    SearchEnd end = SearchEnd::result;
    float impliedPrepay = 0.0f;  // the trial most recently taken up
    double trialYield = 0.0;     // the yield of the trial most recently evaluated
};

// Leaves the schedule of the last trial evaluated in `schedule`.
SearchOutcome runPrepaySearch(Schedule& schedule, const entry::LoanTerms& terms, SearchObserver& observer);

}  // namespace zembranox::analysis

// Bisection over 0 to 100 percent in trials of one decimal. The interval and
// the trials are singles and their midpoint is rounded in single precision;
// the yields are doubles, compared exactly with the required yield widened,
// so a required yield ends the search early only if a single holds it exactly.
#include "engine/annual/prepay_search.hpp"

#include "engine/annual/cash_flow_schedule.hpp"
#include "engine/annual/rounding.hpp"
#include "engine/annual/yield_at_price.hpp"

#include <optional>

namespace zembranox::engine {

namespace {
constexpr int trialsPerScreen = 10;
constexpr float lowestTrialAtRedraw = 0.2f;
constexpr float highestTrialAtRedraw = 99.9f;

struct Interval {
    float high = 100.0f;
    float low = 0.0f;
};

float midpointTrial(const Interval& interval) { return roundDecimals((interval.high + interval.low) / 2.0f, 10.0f); }

// More prepayment lowers the yield of a premium purchase and raises that of a
// discount purchase.
void narrow(Interval& interval, const LoanTerms& terms, float trial, double trialYield) {
    const bool premium = terms.pricePaid > terms.principalBalance;
    const bool yieldTooHigh = static_cast<double>(terms.requiredYield) < trialYield;
    if (premium == yieldTooHigh) {
        interval.low = trial;
    } else {
        interval.high = trial;
    }
}

// The trial's schedule, left in place, and its yield in annual percent; empty
// when its rate of return is not found or out of its limits.
std::optional<double> evaluateTrial(Schedule& schedule, const LoanTerms& terms, double rate, float trial,
                                    AnalysisObserver& observer) {
    observer.checkpoint();
    schedule.clear();
    const int count = buildSchedule(schedule, terms, rate, trial);
    observer.checkpoint();
    const YieldAtPrice trialYield = yieldAtPrice(schedule.irrFlows.data(), count);
    if (!trialYield.found) return std::nullopt;
    return trialYield.yield;
}
}  // namespace

SearchOutcome runPrepaySearch(Schedule& schedule, const LoanTerms& terms, AnalysisObserver& observer) {
    const double rate = monthlyRate(terms.statedRate);
    Interval interval;
    int trialCount = 0;
    SearchOutcome outcome;
    for (;;) {
        observer.checkpoint();
        const float trial = midpointTrial(interval);
        if (trial == outcome.impliedPrepay) return outcome;
        if (++trialCount == trialsPerScreen) {
            if (trial < lowestTrialAtRedraw || trial > highestTrialAtRedraw) {
                outcome.end = SearchEnd::unableToSolve;
                return outcome;
            }
            trialCount = 0;
            observer.redraw(outcome.impliedPrepay, outcome.trialYield);
        }
        outcome.impliedPrepay = trial;
        const std::optional<double> trialYield = evaluateTrial(schedule, terms, rate, trial, observer);
        if (!trialYield) {
            outcome.end = SearchEnd::irrExceedsLimit;
            return outcome;
        }
        outcome.trialYield = *trialYield;
        ++outcome.trials;
        observer.trialEvaluated(trial, outcome.trialYield);
        observer.checkpoint();
        if (outcome.trialYield == static_cast<double>(terms.requiredYield)) return outcome;
        narrow(interval, terms, trial, outcome.trialYield);
    }
}

}  // namespace zembranox::engine

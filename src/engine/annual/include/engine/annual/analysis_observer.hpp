#pragma once
// How a caller watches one analysis as it runs: the figures as they become
// known, each trial of the search, and a break point before every step.
// A caller without a screen passes QuietObserver.

namespace zembranox::engine {

class AnalysisObserver {
public:
    // Called before every step; may throw to abandon the analysis.
    virtual void checkpoint() {}
    // The level monthly payment, rounded to the cent.
    virtual void paymentKnown(double /*payment*/) {}
    // A baseline yield, annual percent with two decimals.
    virtual void yieldNoPrepayKnown(double /*yield*/) {}
    virtual void yieldTwoPaymentsKnown(double /*yield*/) {}
    // The required yield is attainable; the search is about to begin.
    virtual void searchStarting() {}
    // A trial's rate of return is known (annual percent, two decimals).
    virtual void trialEvaluated(float /*trial*/, double /*trialYield*/) {}
    // Ten trials since the search screen was drawn: draw it again with the
    // last evaluated trial.
    virtual void redraw(float /*lastTrial*/, double /*lastYield*/) {}

protected:
    ~AnalysisObserver() = default;
};

// Watches nothing: for callers that want only the outcome.
class QuietObserver final : public AnalysisObserver {};

}  // namespace zembranox::engine

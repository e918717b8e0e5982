#include "records/loan_figures.hpp"

#include "engine/annual/term_checks.hpp"
#include "records/fixed_text.hpp"

namespace zembranox::records {

namespace {
constexpr std::string_view outcomeNames[] = {
    "result", "yield-unattainable", "unable-to-solve", "irr-exceeds-limit", "arithmetic-failure", "refused", "invalid",
};

// Keeps each evaluated trial; a search takes a dozen at most.
class TrialRecorder final : public engine::AnalysisObserver {
public:
    explicit TrialRecorder(LoanFigures& figures) : figures_(figures) {}
    void trialEvaluated(float trial, double trialYield) override {
        if (figures_.trialCount < static_cast<int>(figures_.trialList.size())) {
            figures_.trialList[static_cast<std::size_t>(figures_.trialCount++)] = {trial, trialYield};
        }
    }

private:
    LoanFigures& figures_;
};

Outcome outcomeOf(engine::AnalysisEnd end) {
    switch (end) {
    case engine::AnalysisEnd::result: return Outcome::result;
    case engine::AnalysisEnd::yieldUnattainable: return Outcome::yieldUnattainable;
    case engine::AnalysisEnd::unableToSolve: return Outcome::unableToSolve;
    case engine::AnalysisEnd::irrExceedsLimit: return Outcome::irrExceedsLimit;
    case engine::AnalysisEnd::arithmeticFailure: break;
    }
    return Outcome::arithmeticFailure;
}

std::string limitMessage(const engine::LoanAnalysis& analysis) {
    switch (analysis.limitAt) {
    case engine::LimitStage::yieldNoPrepay: return "IRR EXCEEDS LIMIT: yield with no prepayment";
    case engine::LimitStage::yieldTwoPayments: return "IRR EXCEEDS LIMIT: yield with two payments";
    case engine::LimitStage::search:
    case engine::LimitStage::none: break;
    }
    return "IRR EXCEEDS LIMIT: trial " + fixedText(static_cast<double>(analysis.impliedPrepay), 1);
}

std::string messageOf(const engine::LoanAnalysis& analysis) {
    switch (analysis.end) {
    case engine::AnalysisEnd::result: return {};
    case engine::AnalysisEnd::yieldUnattainable: return "Yield Unattainable !";
    case engine::AnalysisEnd::unableToSolve: return "UNABLE TO SOLVE !";
    case engine::AnalysisEnd::irrExceedsLimit: return limitMessage(analysis);
    case engine::AnalysisEnd::arithmeticFailure: break;
    }
    return arithmeticFailureMessage(analysis.failedCalculation);
}
}  // namespace

std::string_view outcomeName(Outcome outcome) { return outcomeNames[static_cast<std::size_t>(outcome)]; }

LoanFigures analyseTerms(const engine::LoanTerms& terms, engine::Schedule& schedule) {
    LoanFigures figures;
    const engine::TermVerdict verdict = engine::checkTerms(terms);
    if (!verdict.passed()) {
        figures.outcome = Outcome::refused;
        figures.message = verdict.reason;
        return figures;
    }
    TrialRecorder recorder(figures);
    const engine::LoanAnalysis analysis = engine::analyseLoan(terms, schedule, recorder);
    figures.outcome = outcomeOf(analysis.end);
    figures.message = messageOf(analysis);
    figures.payment = analysis.payment;
    figures.yieldNoPrepay = analysis.yieldNoPrepay;
    figures.yieldTwoPayments = analysis.yieldTwoPayments;
    figures.trials = analysis.trials;
    if (analysis.end == engine::AnalysisEnd::result) {
        figures.impliedPrepay = analysis.impliedPrepay;
        figures.yearEnds = engine::yearTable(terms, schedule);
    }
    return figures;
}

bool analysed(const LoanFigures& figures) {
    return figures.outcome != Outcome::refused && figures.outcome != Outcome::invalid;
}

std::string arithmeticFailureMessage(std::string_view calculation) {
    return "arithmetic failure: " + std::string(calculation);
}

}  // namespace zembranox::records

#include "engine/annual/loan_analysis.hpp"

#include "engine/numerics/arithmetic_failure.hpp"
#include "engine/annual/baseline_yields.hpp"
#include "engine/annual/cash_flow_schedule.hpp"
#include "engine/annual/prepay_search.hpp"
#include "engine/annual/rounding.hpp"
#include "engine/annual/term_checks.hpp"

#include <stdexcept>

namespace zembranox::engine {

namespace {
AnalysisEnd searchEnd(SearchEnd end) {
    switch (end) {
    case SearchEnd::irrExceedsLimit: return AnalysisEnd::irrExceedsLimit;
    case SearchEnd::unableToSolve: return AnalysisEnd::unableToSolve;
    case SearchEnd::result: break;
    }
    return AnalysisEnd::result;
}

void endAtLimit(LoanAnalysis& analysis, LimitStage stage) {
    analysis.end = AnalysisEnd::irrExceedsLimit;
    analysis.limitAt = stage;
}

// The baselines, each reported as soon as it is known; false when one ran out
// of its limits.
bool findBaselines(LoanAnalysis& analysis, const LoanTerms& terms, AnalysisObserver& observer) {
    observer.checkpoint();
    analysis.yieldNoPrepay = yieldNoPrepay(terms, analysis.levelPayment);
    if (!analysis.yieldNoPrepay) {
        endAtLimit(analysis, LimitStage::yieldNoPrepay);
        return false;
    }
    observer.yieldNoPrepayKnown(*analysis.yieldNoPrepay);
    observer.checkpoint();
    analysis.yieldTwoPayments = yieldTwoPayments(terms);
    if (!analysis.yieldTwoPayments) {
        endAtLimit(analysis, LimitStage::yieldTwoPayments);
        return false;
    }
    observer.yieldTwoPaymentsKnown(*analysis.yieldTwoPayments);
    return true;
}

void search(LoanAnalysis& analysis, const LoanTerms& terms, Schedule& schedule, AnalysisObserver& observer) {
    observer.searchStarting();
    const SearchOutcome outcome = runPrepaySearch(schedule, terms, observer);
    analysis.end = searchEnd(outcome.end);
    if (analysis.end == AnalysisEnd::irrExceedsLimit) analysis.limitAt = LimitStage::search;
    analysis.impliedPrepay = outcome.impliedPrepay;
    analysis.trialYield = outcome.trialYield;
    analysis.trials = outcome.trials;
}

void analyse(LoanAnalysis& analysis, const LoanTerms& terms, Schedule& schedule, AnalysisObserver& observer) {
    observer.checkpoint();
    analysis.monthlyRate = monthlyRate(terms.statedRate);
    analysis.levelPayment = levelPayment(terms.principalBalance, analysis.monthlyRate, terms.remainingMonths);
    analysis.payment = roundDecimals(analysis.levelPayment, 100.0);
    observer.paymentKnown(*analysis.payment);
    if (!findBaselines(analysis, terms, observer)) return;
    observer.checkpoint();
    if (!yieldAttainable(terms, *analysis.yieldNoPrepay, *analysis.yieldTwoPayments)) {
        analysis.end = AnalysisEnd::yieldUnattainable;
        return;
    }
    search(analysis, terms, schedule, observer);
}
}  // namespace

LoanAnalysis analyseLoan(const LoanTerms& terms, Schedule& schedule, AnalysisObserver& observer) {
    if (!checkTerms(terms).passed()) throw std::invalid_argument("loan terms fail their checks");
    LoanAnalysis analysis;
    try {
        analyse(analysis, terms, schedule, observer);
    } catch (const ArithmeticFailure& failure) {
        analysis.end = AnalysisEnd::arithmeticFailure;
        analysis.failedCalculation = failure.calculation();
    }
    return analysis;
}

}  // namespace zembranox::engine

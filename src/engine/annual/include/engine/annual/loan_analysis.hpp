#pragma once
// One loan analysed from start to end: the level payment, the two baseline
// yields, whether the required yield is attainable, and the search for the
// implied annual prepayment with every trial. The schedule is the caller's,
// so threads that each bring their own share nothing and nothing is allocated.

#include "engine/annual/analysis_observer.hpp"
#include "engine/annual/loan_terms.hpp"
#include "engine/annual/schedule.hpp"

#include <optional>

namespace zembranox::engine {

enum class AnalysisEnd {
    result,             // the implied annual prepayment was found
    yieldUnattainable,  // the required yield lies outside the baseline yields
    irrExceedsLimit,    // a rate of return was not found or out of its limits; see `limitAt`
    unableToSolve,      // the search ran to the edge of its range
    arithmeticFailure,  // a division by zero, an overflow or an invalid operation
};

// Where a rate of return ran out of its limits.
enum class LimitStage { none, yieldNoPrepay, yieldTwoPayments, search };

// Each optional figure is empty when the analysis ended before it was known.
struct LoanAnalysis {
    AnalysisEnd end = AnalysisEnd::result;
    LimitStage limitAt = LimitStage::none;
    double monthlyRate = 0.0;
    double levelPayment = 0.0;  // unrounded
    std::optional<double> payment;  // the level payment rounded to the cent, as shown
    std::optional<double> yieldNoPrepay;     // annual percent, two decimals
    std::optional<double> yieldTwoPayments;  // annual percent, two decimals
    float impliedPrepay = 0.0f;  // with a result, the implied annual prepayment; else the last trial
    double trialYield = 0.0;     // the yield of the last trial evaluated
    int trials = 0;              // trials whose yield is known
    const char* failedCalculation = nullptr;  // with an arithmetic failure, which calculation
};

// `terms` must pass checkTerms (std::invalid_argument otherwise). Leaves the
// schedule of the last trial evaluated in `schedule`. Exceptions thrown by the
// observer pass through.
LoanAnalysis analyseLoan(const LoanTerms& terms, Schedule& schedule, AnalysisObserver& observer);

}  // namespace zembranox::engine

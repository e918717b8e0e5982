#pragma once
// One loan's analysis as the tools give it: how it ended, by name, and the
// figures the screens show for it, each empty where it was never computed.

#include "engine/annual/loan_analysis.hpp"
#include "engine/annual/loan_terms.hpp"
#include "engine/annual/schedule.hpp"
#include "engine/annual/year_table.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zembranox::records {

enum class Outcome {
    result,
    yieldUnattainable,
    unableToSolve,
    irrExceedsLimit,
    arithmeticFailure,
    refused,  // the terms fail a check of the entry screen
    invalid,  // a value could not be read; the tools fill these in themselves
};

// "result", "yield-unattainable", "unable-to-solve", "irr-exceeds-limit",
// "arithmetic-failure", "refused", "invalid".
std::string_view outcomeName(Outcome outcome);

struct Trial {
    float rate = 0.0f;    // annual percent, one decimal
    double yield = 0.0;   // annual percent, two decimals
};

struct LoanFigures {
    Outcome outcome = Outcome::invalid;
    std::string message;  // why there is no result; empty with one
    std::optional<double> payment;           // to the cent
    std::optional<double> yieldNoPrepay;     // two decimals
    std::optional<double> yieldTwoPayments;  // two decimals
    std::optional<float> impliedPrepay;      // one decimal; only with a result
    int trials = 0;
    // Every trial whose yield is known, in the order of the search.
    std::array<Trial, 40> trialList{};
    int trialCount = 0;
    // The balance at each year end under the implied prepayment; only with a result.
    engine::YearTable yearEnds;
};

// Checks the terms as the entry screen does and, when they pass, analyses
// them in `schedule`. Allocates only for a message.
LoanFigures analyseTerms(const engine::LoanTerms& terms, engine::Schedule& schedule);

// Whether the analysis ran at all: false for a refused or an invalid loan.
bool analysed(const LoanFigures& figures);

// "arithmetic failure: " and what failed, as every tool says it.
std::string arithmeticFailureMessage(std::string_view calculation);

}  // namespace zembranox::records

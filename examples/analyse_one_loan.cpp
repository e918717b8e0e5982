// The worked example analysed with the engine alone: no screen, no printer.
//     build/examples/analyse_one_loan
#include "engine/annual/loan_analysis.hpp"
#include "engine/annual/loan_terms.hpp"
#include "engine/annual/schedule.hpp"
#include "engine/annual/term_checks.hpp"

#include <cstdio>

int main() {
    using namespace zembranox::engine;
    const LoanTerms terms{.principalBalance = 100000,
                          .statedRate = 9.5f,
                          .remainingMonths = 300,
                          .requiredYield = 8.37f,
                          .pricePaid = 105000};
    const TermVerdict verdict = checkTerms(terms);
    if (!verdict.passed()) {
        std::printf("refused: %.*s\n", static_cast<int>(verdict.reason.size()), verdict.reason.data());
        return 1;
    }
    Schedule schedule;
    QuietObserver quiet;
    const LoanAnalysis analysis = analyseLoan(terms, schedule, quiet);
    std::printf("payment %.2f, yield with no prepayment %.2f %%, with two payments %.2f %%\n", *analysis.payment,
                *analysis.yieldNoPrepay, *analysis.yieldTwoPayments);
    if (analysis.end != AnalysisEnd::result) {
        std::printf("no result\n");
        return 1;
    }
    std::printf("implied annual prepayment %.1f %% after %d trials\n", analysis.impliedPrepay, analysis.trials);
    return 0;
}

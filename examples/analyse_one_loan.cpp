// The worked example analysed with the engine alone: no screen, no printer.
// In the tree: build/examples/analyse_one_loan
// Built against the installed package (libzembranox-dev) by a CMakeLists.txt
// of these lines beside a copy of this file:
//   cmake_minimum_required(VERSION 3.25)
//   project(analyse_one_loan CXX)
//   find_package(zembranox REQUIRED)
//   add_executable(analyse_one_loan analyse_one_loan.cpp)
//   target_link_libraries(analyse_one_loan zembranox::engine)
// or by pkg-config:
//   g++ -std=c++20 analyse_one_loan.cpp $(pkg-config --cflags --libs zembranox-engine) -o analyse_one_loan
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

#pragma once
// A headless program as the search leaves it: normal colours set, a display
// mode chosen, the loan terms and the implied prepayment in place.

#include "analysis/cash_flow_schedule.hpp"
#include "support/headless_program.hpp"
#include "support/printed_lines.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zembranox::results {

struct ResultsHarness : testing::HeadlessProgram {
    ResultsHarness(entry::LoanTerms terms, float impliedPrepay, char mode = 'Y') {
        chooseMode(mode, terms);
        program->impliedPrepay = impliedPrepay;
    }

    // The schedule the search leaves behind for its last trial.
    void buildSchedule(float trial) {
        analysis::buildSchedule(program->schedule, program->terms, analysis::monthlyRate(program->terms.statedRate),
                                trial);
    }

    // What the printer received, split at each CR LF.
    std::vector<std::string> printedLines() const { return testing::printedLines(printer.bytes()); }
};

// The documented discount purchase; the search finds 18.5 for it.
inline constexpr entry::LoanTerms discountCase{1000000, 7.125f, 360, 8.5f, 950000};

inline constexpr std::string_view printPromptLine =
    "      PRINT RESULTS?  (y/n):                                  <F10> Continue    ";
inline constexpr std::string_view continuePromptLine =
    "                                <End> = Recycle           <F10> = Continue      ";
inline constexpr std::string_view printerPromptLine =
    "      MAKE SURE PRINTER'S ON-LINE                PRESS ANY KEY TO CONTINUE      ";

inline std::string padded(std::string_view text) {
    std::string row(text);
    row.resize(80, ' ');
    return row;
}

}  // namespace zembranox::results

#pragma once
// A headless program as the search leaves it: normal colours set, a display
// mode chosen, the loan terms and the implied prepayment in place.

#include "engine/annual/cash_flow_schedule.hpp"
#include "program/key_bindings.hpp"
#include "support/headless_program.hpp"
#include "support/printed_lines.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zembranox::results {

struct ResultsHarness : testing::HeadlessProgram {
    ResultsHarness(engine::LoanTerms terms, float impliedPrepay, char mode = 'Y') {
        chooseMode(mode, terms);
        program->analysis.impliedPrepay = impliedPrepay;
    }

    // The schedule the search leaves behind for its last trial.
    void buildSchedule(float trial) {
        engine::buildSchedule(program->schedule, program->terms, engine::monthlyRate(program->terms.statedRate),
                              trial);
    }

    // What the printer received, split at each CR LF.
    std::vector<std::string> printedLines() const { return testing::printedLines(printer.bytes()); }
};

// A discount purchase; the engine's search finds 18.5 for it.
inline constexpr engine::LoanTerms discountCase{1000000, 7.125f, 360, 8.5f, 950000};

inline constexpr std::string_view printPromptLine = program::printPromptKeys.helpLine;
inline constexpr std::string_view continuePromptLine = program::continueKeys.helpLine;
inline constexpr std::string_view printerPromptLine =
    "      MAKE SURE PRINTER'S ON-LINE                PRESS ANY KEY TO CONTINUE      ";

inline std::string padded(std::string_view text) {
    std::string row(text);
    row.resize(80, ' ');
    return row;
}

}  // namespace zembranox::results

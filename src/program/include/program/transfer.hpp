#pragma once
// Transfers of control. A screen procedure never calls the next screen: it
// returns the screen that comes next to the dispatcher loop, so nothing piles
// up on the call stack however long the program runs.

#include "engine/annual/loan_terms.hpp"

namespace zembranox::program {

struct Program;

enum class Screen {
    startProgram,
    mainMenu,
    entryScreen,      // paint the entry screen, edit from the principal balance
    editFrom,         // edit from `Transfer::field` without repainting
    checkEntries,
    startAnalysis,    // the calculating screen, then the search screen
    showResults,
    printReport,
    continuePrompt,
    recycle,
    exitToSystem,
};

struct Transfer {
    Screen to;
    engine::Term field = engine::Term::principalBalance;
};

}  // namespace zembranox::program

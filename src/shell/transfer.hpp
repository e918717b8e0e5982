#pragma once
// Transfers of control. A screen procedure never calls the next screen: it
// returns the screen that comes next to the dispatcher loop, so nothing piles
// up on the call stack however long the program runs.

#include "entry/loan_terms.hpp"

namespace zembranox::shell {

struct Program;

enum class Screen {
    startProgram,
    mainMenu,
    entryScreen,      // paint the entry screen, edit from the principal balance
    editFrom,         // edit from `Transfer::field` without repainting
    checkEntries,
    startAnalysis,
    searchPrepay,
    showResults,
    printReport,
    continuePrompt,
    recycle,
    exitToSystem,
};

struct Transfer {
    Screen to;
    entry::EntryField field = entry::EntryField::principalBalance;
};

}  // namespace zembranox::shell

#pragma once
// All the program's state, in one place, and the console it runs on. A restart
// after a failure puts every value of ProgramState back to zero or empty.

#include "analysis/schedule.hpp"
#include "console/key.hpp"
#include "console/text_console.hpp"
#include "entry/editor_state.hpp"
#include "entry/loan_terms.hpp"
#include "shell/display_mode.hpp"

namespace zembranox::shell {

struct ProgramState {
    entry::LoanTerms terms;
    DisplayMode displayMode;
    float normalForeground = 0.0f;
    float normalBackground = 0.0f;
    console::Key menuKey;
    console::Key lastKey;
    entry::EditorState editor;
    analysis::Schedule schedule;
    double monthlyRate = 0.0;
    double levelPayment = 0.0;
    double yieldNoPrepay = 0.0;
    double yieldTwoPayments = 0.0;
    float impliedPrepay = 0.0f;
    char printAnswer = '\0';
};

struct Program : ProgramState {
    explicit Program(console::TextConsole& c) : console(c) {}
    void discardState() { static_cast<ProgramState&>(*this) = ProgramState{}; }

    console::TextConsole& console;
};

}  // namespace zembranox::shell

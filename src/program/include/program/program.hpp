#pragma once
// All the program's state, in one place, and the console it runs on. A restart
// after a failure puts every value of ProgramState back to zero or empty.

#include "console/key.hpp"
#include "console/text_console.hpp"
#include "engine/annual/loan_analysis.hpp"
#include "engine/annual/loan_terms.hpp"
#include "engine/annual/schedule.hpp"
#include "program/display_mode.hpp"
#include "program/editor_state.hpp"

namespace zembranox::program {

struct ProgramState {
    engine::LoanTerms terms;
    DisplayMode displayMode;
    float normalForeground = 0.0f;
    float normalBackground = 0.0f;
    console::Key menuKey;
    console::Key lastKey;
    EditorState editor;
    engine::Schedule schedule;
    engine::LoanAnalysis analysis;  // the last analysis: what the results and the report show
    char printAnswer = '\0';
};

struct Program : ProgramState {
    explicit Program(console::TextConsole& c) : console(c) {}
    void discardState() { static_cast<ProgramState&>(*this) = ProgramState{}; }

    console::TextConsole& console;
};

}  // namespace zembranox::program

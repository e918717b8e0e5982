#include "shell/lifecycle.hpp"

namespace zembranox::shell {

Transfer startProgram(Program& program) {
    // The failure trap is the dispatcher's; F10 carries no soft-key text on a
    // terminal, so it always reads as its extended key.
    program.console.armBreakTrap(true);
    program.normalForeground = 7.0f;
    program.normalBackground = 0.0f;
    return {Screen::mainMenu};
}

Transfer recycle(Program& program) {
    program.schedule.clear();
    program.terms = entry::LoanTerms{};
    return {Screen::mainMenu};
}

void exitToSystem(Program& program) {
    program.console.setColours(7, 0);
    program.console.clearScreen();
    program.console.present();
}

}  // namespace zembranox::shell

#include "console/ncurses_terminal.hpp"

namespace zembranox::console {

// Placeholder until the terminal backend lands.
NcursesTerminal::NcursesTerminal() = default;
NcursesTerminal::~NcursesTerminal() = default;
void NcursesTerminal::present(const ScreenBuffer&) {}
Key NcursesTerminal::readKey() { return keys::none; }
void NcursesTerminal::waitForInput() {}
void NcursesTerminal::beep() {}
bool NcursesTerminal::terminationRequested() const { return true; }

}  // namespace zembranox::console

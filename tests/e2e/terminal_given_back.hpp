#pragma once
// How the terminal must be left however the program ended, or refused to
// start: the shell's settings as they were, the cursor shown, the whole
// screen to scroll in, the normal screen and no keypad mode.

#include "e2e/tmux_session.hpp"

namespace zembranox::e2e {

void expectTerminalGivenBack(const TmuxSession& session);

}  // namespace zembranox::e2e

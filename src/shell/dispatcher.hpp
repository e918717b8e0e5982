#pragma once
// The one loop that runs the screens, and the one place failures are caught.

#include "shell/program.hpp"
#include "shell/transfer.hpp"

namespace zembranox::shell {

// Runs screen after screen from `start` until the program exits. A failure
// (any std::exception) runs the error trap and restarts; Ctrl+C exits.
void runProgram(Program& program, Transfer start = {Screen::startProgram});

// One screen procedure: what the dispatcher calls for `transfer`.
Transfer runScreen(Program& program, Transfer transfer);

}  // namespace zembranox::shell

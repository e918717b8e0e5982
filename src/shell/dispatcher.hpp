#pragma once
// The one loop that runs the screens, and the one place failures are caught.

#include "kit/program.hpp"
#include "kit/transfer.hpp"

namespace zembranox::shell {

// Runs screen after screen from `start` until the program exits. A failure
// (any std::exception) runs the error trap and restarts; Ctrl+C exits.
void runProgram(kit::Program& program, kit::Transfer start = {kit::Screen::startProgram});

// One screen procedure: what the dispatcher calls for `transfer`.
kit::Transfer runScreen(kit::Program& program, kit::Transfer transfer);

}  // namespace zembranox::shell

#pragma once
// Start-up, recycling to a fresh loan and the way out of the program.

#include "kit/program.hpp"
#include "kit/transfer.hpp"

namespace zembranox::shell {

kit::Transfer startProgram(kit::Program& program);
// Throws the loan terms and the schedule away and goes back to the main menu.
kit::Transfer recycle(kit::Program& program);
// Leaves a cleared screen in 7 on 0; the program then ends.
void exitToSystem(kit::Program& program);

}  // namespace zembranox::shell

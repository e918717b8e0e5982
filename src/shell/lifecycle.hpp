#pragma once
// Start-up, recycling to a fresh loan and the way out of the program.

#include "shell/program.hpp"
#include "shell/transfer.hpp"

namespace zembranox::shell {

Transfer startProgram(Program& program);
// Throws the loan terms and the schedule away and goes back to the main menu.
Transfer recycle(Program& program);
// Leaves a cleared screen in 7 on 0; the program then ends.
void exitToSystem(Program& program);

}  // namespace zembranox::shell

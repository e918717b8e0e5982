#pragma once
// What happens after a failure the program does not handle itself: a beep,
// the "ERROR DETECTED !" box, and a restart with every value discarded.

#include "shell/program.hpp"
#include "shell/transfer.hpp"

namespace zembranox::shell {

void errorTrap(Program& program);
Transfer restartProgram(Program& program);

}  // namespace zembranox::shell

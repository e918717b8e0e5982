#pragma once
// What happens after a failure the program does not handle itself: a beep,
// the "ERROR DETECTED !" box, and a restart with every value discarded.

#include "kit/program.hpp"
#include "kit/transfer.hpp"

namespace zembranox::shell {

void errorTrap(kit::Program& program);
kit::Transfer restartProgram(kit::Program& program);

}  // namespace zembranox::shell

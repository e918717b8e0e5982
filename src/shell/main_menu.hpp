#pragma once

#include "shell/program.hpp"
#include "shell/transfer.hpp"

namespace zembranox::shell {

// Paints the menu and waits for C(olour), M(ono) or E(xit).
Transfer showMainMenu(Program& program);

}  // namespace zembranox::shell

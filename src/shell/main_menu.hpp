#pragma once

#include "kit/program.hpp"
#include "kit/transfer.hpp"

namespace zembranox::shell {

// Paints the menu and waits for C(olour), M(ono) or E(xit).
kit::Transfer showMainMenu(kit::Program& program);

}  // namespace zembranox::shell

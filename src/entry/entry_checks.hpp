#pragma once
// The checks made on F10 before any calculation.

#include "shell/program.hpp"
#include "shell/transfer.hpp"

namespace zembranox::entry {

shell::Transfer checkEntries(shell::Program& program);

}  // namespace zembranox::entry

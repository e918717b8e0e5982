#pragma once
// The search screen: the trials of the implied-prepayment search as they come.

#include "shell/program.hpp"
#include "shell/transfer.hpp"

namespace zembranox::analysis {

shell::Transfer searchPrepay(shell::Program& program);

}  // namespace zembranox::analysis

#pragma once
// The calculating screen: payment and the two baseline yields over the entry screen.

#include "shell/program.hpp"
#include "shell/transfer.hpp"

namespace zembranox::analysis {

shell::Transfer startAnalysis(shell::Program& program);

}  // namespace zembranox::analysis

#pragma once
// The search screen: the trials of the implied-prepayment search as they come.

#include "shell/program.hpp"
#include "shell/transfer.hpp"

#include <string_view>

namespace zembranox::analysis {

// Row 24 while the analysis computes.
inline constexpr std::string_view calculatingBanner =
    "                             C A L C U L A T I N G                              ";

// Runs the search, listing each trial with its rate of return; ends at the
// results, or at the continue prompt behind a limit box.
shell::Transfer searchPrepay(shell::Program& program);

}  // namespace zembranox::analysis

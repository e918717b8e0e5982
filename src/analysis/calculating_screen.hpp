#pragma once
// An analysis on screen: the payment and the two baseline yields over the
// entry screen, then the search screen with each trial, all as the engine
// reports them; it ends at the results, at the continue prompt behind a limit
// box, or back in the required yield when that cannot be reached.

#include "kit/program.hpp"
#include "kit/transfer.hpp"

namespace zembranox::analysis {

kit::Transfer startAnalysis(kit::Program& program);

}  // namespace zembranox::analysis

#pragma once
// The framed messages that end an analysis without a result.

#include "kit/program.hpp"

#include <string_view>

namespace zembranox::analysis {

inline constexpr std::string_view irrExceedsLimit = "     IRR EXCEEDS LIMIT      ";
inline constexpr std::string_view unableToSolve = "     UNABLE TO SOLVE !      ";

// Beeps and draws the box over the screen, in 15 on 0.
void showLimitBox(kit::Program& program, std::string_view message);

}  // namespace zembranox::analysis

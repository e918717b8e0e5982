#pragma once
// Prints an implied-speed verdict by the name the tools write it by.

#include "engine/pricing/implied_speed.hpp"

#include <ostream>

namespace zembranox::engine {

inline void PrintTo(ImpliedSpeedEnd end, std::ostream* out) { *out << verdictName(end); }

}  // namespace zembranox::engine

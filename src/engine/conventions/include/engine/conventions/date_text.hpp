#pragma once
// A date as the tools write it: YYYY-MM-DD, a real calendar day, blanks
// around it allowed.

#include "engine/conventions/day_count.hpp"
#include "engine/conventions/speed_text.hpp"

#include <string_view>

namespace zembranox::engine {

TextReading<Date> readDate(std::string_view text);

}  // namespace zembranox::engine

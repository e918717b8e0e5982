#pragma once
// The one way the tools read a speed or a default rate from text: a number
// and its unit ("150 PSA", "150psa", "6 cpr", "0.5 SMM"; "100 SDA", "2 CDR",
// "0.5 MDR"), the unit in any case, blanks around and between allowed; or,
// for a speed, the SMM of each month in percent, separated by ';' or blanks
// ("0.5; 0.6; 0.7", "0.5 0.6 0.7"), a ';' at the end allowed. The numbers are
// decimalNumber's. Whether the value can be run is speedProblem's business.

#include "engine/conventions/speed.hpp"

#include <optional>
#include <string_view>

namespace zembranox::engine {

template <typename Value>
struct TextReading {
    std::optional<Value> value;
    std::string_view problem;  // why the text is none; empty when it is one
};

TextReading<Speed> readSpeed(std::string_view text);
TextReading<DefaultRate> readDefaultRate(std::string_view text);

}  // namespace zembranox::engine

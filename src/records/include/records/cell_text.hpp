#pragma once
// The kinds of cell every reader of the tools' rows takes, each in one
// grammar: a number (decimalNumber's: blanks around it and a leading '+'
// allowed), a whole number, a date (YYYY-MM-DD), a flag (yes, true or 1; no,
// false or 0, in any case), a speed and a default rate (speed_text.hpp's). A
// blank cell is an absent one: no value and no problem. The batch tool's
// commands and the Python module read through here, so they take and refuse
// alike; a problem quotes the cell as quotedCell does.

#include "engine/conventions/day_count.hpp"
#include "engine/conventions/speed.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace zembranox::records {

template <typename Value>
struct CellReading {
    std::optional<Value> value;
    std::string problem;  // why the cell is not of its kind ("'nine' is not a number"); empty when read or blank
};

CellReading<double> numberCell(std::string_view text);
// Within a million either side of 0: months, days, counts.
CellReading<int> wholeCell(std::string_view text);
CellReading<engine::Date> dateCell(std::string_view text);
CellReading<bool> flagCell(std::string_view text);
CellReading<engine::Speed> speedCell(std::string_view text);
CellReading<engine::DefaultRate> defaultRateCell(std::string_view text);

// A cell's text as a message quotes it: trimmed, between single quotes, its
// control bytes escaped as shownOnTerminal does, and cut after 40 bytes
// ("...") so that a long cell does not drown its message.
std::string quotedCell(std::string_view text);

}  // namespace zembranox::records

#pragma once
// A figure with a fixed number of decimals, as every tool writes it, and the
// value a reader of that text gets back.

#include <string>

namespace zembranox::records {

// 873.7 with 2 decimals is "873.70", 1e60 all 61 digits of it; halves go as
// the C library rounds them.
std::string fixedText(double value, int decimals);

// The nearest double to fixedText(value, decimals): 13.3f with 1 decimal is 13.3.
double shownValue(double value, int decimals);

}  // namespace zembranox::records

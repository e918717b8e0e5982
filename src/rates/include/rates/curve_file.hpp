#pragma once
// A curve from a file of points: a header naming the column `tenor` (years)
// and one of `par_yield` and `zero_rate` (percent), in any case and order,
// other columns ignored; then a point a line, fields separated by commas,
// blanks and double quotes around a field allowed, blank lines skipped.
//     tenor,par_yield
//     0.5,4.10
//     2,4.45

#include "rates/curve.hpp"

#include <string>
#include <string_view>

namespace zembranox::rates {

// The par yields' coupon frequency, or the zero rates' compounding, is
// `compounding`. CurveError naming `source` (and the line) for a file that
// gives no curve: "curve.csv, line 3: tenor: not a number".
Curve readCurve(std::string_view text, std::string_view source, Compounding compounding = semiAnnual);
// The same of the file at `path`, CurveError also when it cannot be read.
Curve readCurveFile(const std::string& path, Compounding compounding = semiAnnual);

}  // namespace zembranox::rates

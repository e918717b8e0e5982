#pragma once
// The points of a curve from its quotes, QuantLib's curve among them; the
// benchmark par yields are the caller's to add. CurveError for quotes that
// quotesProblem refuses or a bootstrap that fails.

#include "rates/curve_points.hpp"

namespace zembranox::rates {

CurvePoints buildPoints(const CurveQuotes& quotes);

}  // namespace zembranox::rates

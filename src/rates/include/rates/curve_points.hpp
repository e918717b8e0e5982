#pragma once
// A curve's immutable insides: the quotes it was built from, its points on
// its time axis (0 first) with their log discount factors and the slope of
// each segment, the benchmark par yields, and the QuantLib term structure
// they were copied from. Nothing here is written after it is built.

#include "rates/curve.hpp"

#include <memory>
#include <vector>

namespace zembranox::rates {

// QuantLib's curve, declared in quantlib_curve.hpp for the layers that use QuantLib itself.
struct QuantLibCurve;

struct CurvePoints {
    CurveQuotes quotes;                   // the tenors as placed on the curve
    std::vector<double> times;            // years: 0, then each tenor
    std::vector<double> logDiscounts;     // at each time; 0 at 0
    std::vector<double> slopes;           // of the log discount factor from each time to the next
    std::vector<double> benchmarkYields;  // semi-annual par yields at each tenor, percent
    std::shared_ptr<const QuantLibCurve> quantLib;
};

}  // namespace zembranox::rates

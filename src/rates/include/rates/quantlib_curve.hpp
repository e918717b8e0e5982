#pragma once
// QuantLib's own term structure behind a Curve, for code that needs QuantLib
// itself (a short-rate model fitted to the curve). It is dated on a grid of
// its own: its reference date is epoch() and its day counter Actual/360, a
// day being 1/360 of a year of the curve's axis, so that its times are the
// curve's years; read it by time, never by a calendar date. QuantLib's
// objects are not safe to share between threads while their observers fire:
// hold quantLibLock() while using it.

#include "rates/curve.hpp"

#include <ql/compounding.hpp>
#include <ql/termstructures/yieldtermstructure.hpp>
#include <ql/time/date.hpp>

#include <mutex>

namespace zembranox::rates {

struct QuantLibCurve {
    QuantLib::ext::shared_ptr<QuantLib::YieldTermStructure> curve;
};

inline QuantLib::Date epoch() { return {1, QuantLib::January, 1901}; }

// The one lock every use of QuantLib in this library holds.
std::mutex& quantLibLock();

const QuantLibCurve& quantLibCurve(const Curve& curve);

inline QuantLib::Compounding quantLibCompounding(Compounding::Kind kind) {
    switch (kind) {
    case Compounding::Kind::simple: return QuantLib::Simple;
    case Compounding::Kind::continuous: return QuantLib::Continuous;
    case Compounding::Kind::compounded: break;
    }
    return QuantLib::Compounded;
}

}  // namespace zembranox::rates

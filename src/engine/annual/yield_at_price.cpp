#include "engine/annual/yield_at_price.hpp"

#include "engine/numerics/irr.hpp"
#include "engine/annual/rounding.hpp"

#include <cstdint>

namespace zembranox::engine {

namespace {
// A tenth a year, monthly, as a single; the same guess for every call, so its
// discount factors are made once.
constexpr IrrStart irrStart(static_cast<float>(1.0 / 120.0));

bool acceptedRate(const IrrResult& irr) { return irr.status == 0 && irr.rate <= 1.0 && irr.rate >= minimumMonthlyRate; }


YieldAtPrice found(const IrrResult& irr) { return {true, roundDecimals(irr.rate * 1200.0, 100.0), irr.rate}; }
}  // namespace

YieldAtPrice yieldAtPrice(const double* irrFlows, int count) {
    const IrrResult irr = computeIrr(irrFlows, static_cast<std::int16_t>(count), irrStart);
    if (!acceptedRate(irr)) return {};
    return found(irr);
}

YieldAtPrice anyYieldAtPrice(const double* irrFlows, int count) {
    const IrrResult irr = computeIrr(irrFlows, static_cast<std::int16_t>(count), irrStart);
    if (irr.status != 0) return {};
    return found(irr);
}

}  // namespace zembranox::engine

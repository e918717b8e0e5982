#pragma once
// The internal rate of return of equally spaced cash flows, by a secant
// iteration. Knows nothing of loans. All amounts and rates are doubles.

#include <cstdint>

namespace zembranox::analysis {

struct IrrResult {
    std::int16_t status = 1;  // 0 converged, 1 failed
    double rate = 0.0;        // per period as a fraction; exactly 0.0 on failure
};

// Uses flows[0] to flows[count - 1]; flows[0] is the flow now.
IrrResult computeIrr(const double* flows, std::int16_t count, double guess);

}  // namespace zembranox::analysis

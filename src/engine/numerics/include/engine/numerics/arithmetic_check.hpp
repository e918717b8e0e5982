#pragma once
// The floating-point exception flags around one calculation: a division by
// zero, an overflow or an invalid operation throws instead of carrying inf or
// nan onward. Underflow and inexact results are ordinary arithmetic.

#include "engine/numerics/arithmetic_failure.hpp"

#include <cfenv>

namespace zembranox::engine {

class ArithmeticCheck {
public:
    ArithmeticCheck() { std::feclearexcept(faults); }

    // For results written to memory the caller can see: the stores precede
    // the flag test, which is an opaque call.
    void confirm(const char* calculation) const {
        if (std::fetestexcept(faults)) throw ArithmeticFailure(calculation);
    }

    // For a result held in a register: the volatile store keeps the compiler,
    // which ignores FENV_ACCESS, from sinking its computation past the test.
    double settle(const char* calculation, double value) const {
        const volatile double kept = value;
        confirm(calculation);
        return kept;
    }

private:
    static constexpr int faults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;
};

}  // namespace zembranox::engine

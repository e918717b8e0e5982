#pragma once
// An arithmetic failure inside a calculation (division by zero, overflow, an
// invalid operation): never a figure.

#include <stdexcept>

namespace zembranox::engine {

class ArithmeticFailure : public std::runtime_error {
public:
    // `calculation` names the calculation and outlives the failure.
    explicit ArithmeticFailure(const char* calculation)
        : std::runtime_error(calculation), calculation_(calculation) {}
    const char* calculation() const { return calculation_; }

private:
    const char* calculation_;
};

}  // namespace zembranox::engine

#pragma once
// An arithmetic failure inside a calculation (division by zero, overflow, an
// invalid operation): the program's failure trap takes it.

#include <stdexcept>

namespace zembranox::analysis {

class ArithmeticFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zembranox::analysis

#pragma once
// One loan from Python: analyse, every figure by name as the batch tool writes
// it, and the year-end balances at a speed. A call takes microseconds and
// keeps the interpreter lock.

#include <pybind11/pybind11.h>

namespace zembranox::python {

void bindLoan(pybind11::module_& module);

}  // namespace zembranox::python

#pragma once
// Option-adjusted spreads for Python: Hull-White's calibration to swaption
// volatilities, and pool rows against the rate paths of a model as the batch
// tool answers them, on threads of their own. zembranox.rates and
// zembranox.standard wrap them.

#include <pybind11/pybind11.h>

namespace zembranox::python {

void bindOas(pybind11::module_& module);

}  // namespace zembranox::python

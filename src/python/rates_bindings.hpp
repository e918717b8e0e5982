#pragma once
// Curves and spreads for Python: a compiled curve built from its quotes (or
// a curve file), its discount factors and rates over arrays of times, the
// Z-spread of timed flows, and pool rows against a curve as the batch tool
// answers them. zembranox.rates and zembranox.standard wrap them.

#include <pybind11/pybind11.h>

namespace zembranox::python {

void bindRates(pybind11::module_& module);

}  // namespace zembranox::python

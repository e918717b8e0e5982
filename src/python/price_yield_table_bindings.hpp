#pragma once
// A price/yield table of one loan from Python, as arrays;
// zembranox.price_yield_table makes its frames.

#include <pybind11/pybind11.h>

namespace zembranox::python {

void bindPriceYieldTable(pybind11::module_& module);

}  // namespace zembranox::python

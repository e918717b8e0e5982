#pragma once
// A CMO deal for Python: one deal file's JSON answered at the speeds asked,
// as columns. zembranox.deal makes the JSON of its dict and the frames of
// the answer; the reading, the refusals and the arithmetic are the deal
// files' own, as the batch tool's will be.

#include <pybind11/pybind11.h>

namespace zembranox::python {

void bindDeal(pybind11::module_& module);

}  // namespace zembranox::python

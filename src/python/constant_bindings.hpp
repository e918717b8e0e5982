#pragma once
// The module's constants: its release, the column lists of the frames, the
// outcome and verdict names their codes index, and what each figure is.

#include <pybind11/pybind11.h>

namespace zembranox::python {

void bindConstants(pybind11::module_& module);

}  // namespace zembranox::python

#pragma once
// A frame of loans from Python: the term columns analysed on many threads with
// the interpreter lock let go, the figures written into numpy arrays in place.
// zembranox.analyse_frame makes the frame.

#include <pybind11/pybind11.h>

namespace zembranox::python {

void bindFrame(pybind11::module_& module);

}  // namespace zembranox::python

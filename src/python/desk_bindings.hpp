#pragma once
// The desk from Python: desk_figures, implied_cpr and implied_psa of one loan,
// and the same of columns of loans on many threads. zembranox.desk_figures,
// implied_cpr and implied_psa make their frames.

#include <pybind11/pybind11.h>

namespace zembranox::python {

void bindDesk(pybind11::module_& module);

}  // namespace zembranox::python

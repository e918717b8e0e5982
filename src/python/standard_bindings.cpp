#include "standard_bindings.hpp"

#include "row_answers.hpp"

#include "records/pool_request.hpp"

#include <pybind11/stl.h>

#include <string>

namespace zembranox::python {

namespace py = pybind11;

namespace {

constexpr const char* standardRowsDoc = R"(Pool computations over rows of text fields.

computation is "price", "flows", "implied" or "total-return"; columns maps each
field name to a list of texts, one per row (blank: absent). Returns a dict of
lists, one entry per answer row: "row" (the input row it answers), the
figures by name (NaN where none), "problem" ("" where the row was computed),
"message" (why a figure of a computed row is NaN; for implied why no speed
was found) and for implied "verdict". flows answers a row per month.)";

py::dict standardRows(const std::string& computationName, const TextColumns& columns) {
    records::PoolComputation computation;
    if (!records::poolComputationNamed(computationName, computation)) {
        throw py::value_error("no such computation: " + computationName);
    }
    return answerRows(columns, records::poolOutputColumns(computation),
                      [computation](std::span<const records::PoolField> fields) {
                          return records::computePool(computation, fields);
                      },
                      computation == records::PoolComputation::implied);
}

}  // namespace

void bindStandard(py::module_& module) {
    module.def("standard_rows", &standardRows, standardRowsDoc, py::arg("computation"), py::arg("columns"));
}

}  // namespace zembranox::python

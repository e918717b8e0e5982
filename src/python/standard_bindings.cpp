#include "standard_bindings.hpp"

#include "records/pool_request.hpp"

#include <pybind11/stl.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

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

struct Answers {
    std::vector<long> row;
    std::vector<std::vector<double>> figures;  // by column
    std::vector<std::string> problem, verdict, message;
};

Answers compute(records::PoolComputation computation, const std::vector<std::string>& names,
                const std::vector<std::vector<std::string>>& texts, std::size_t rows) {
    const auto columns = records::poolOutputColumns(computation);
    Answers a;
    a.figures.resize(columns.size());
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<records::PoolField> fields;
        for (std::size_t c = 0; c < names.size(); ++c) fields.push_back({names[c], texts[c][r]});
        const records::PoolAnswer answer = records::computePool(computation, fields);
        const std::size_t count = answer.problem.empty() ? answer.rows.size() : 1;
        for (std::size_t k = 0; k < count; ++k) {
            a.row.push_back(static_cast<long>(r));
            for (std::size_t c = 0; c < columns.size(); ++c) {
                a.figures[c].push_back(answer.problem.empty() ? answer.rows[k][c] : std::nan(""));
            }
            a.problem.push_back(answer.problem);
            a.verdict.push_back(answer.verdict);
            a.message.push_back(answer.message);
        }
    }
    return a;
}

py::dict standardRows(const std::string& computationName, const std::map<std::string, std::vector<std::string>>& columns) {
    records::PoolComputation computation;
    if (!records::poolComputationNamed(computationName, computation)) {
        throw py::value_error("no such computation: " + computationName);
    }
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> texts;
    std::size_t rows = 0;
    for (const auto& [name, values] : columns) {
        if (!names.empty() && values.size() != rows) throw py::value_error("every column needs as many rows");
        rows = values.size();
        names.push_back(name);
        texts.push_back(values);
    }
    Answers a;
    {
        py::gil_scoped_release unlocked;
        a = compute(computation, names, texts, rows);
    }
    py::dict out;
    out["row"] = a.row;
    const auto outputs = records::poolOutputColumns(computation);
    for (std::size_t c = 0; c < outputs.size(); ++c) out[py::str(std::string(outputs[c].name))] = a.figures[c];
    out["problem"] = a.problem;
    out["message"] = a.message;
    if (computation == records::PoolComputation::implied) out["verdict"] = a.verdict;
    return out;
}

}  // namespace

void bindStandard(py::module_& module) {
    module.def("standard_rows", &standardRows, standardRowsDoc, py::arg("computation"), py::arg("columns"));
}

}  // namespace zembranox::python

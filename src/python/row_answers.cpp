#include "row_answers.hpp"

#include <pybind11/stl.h>

#include <cmath>

namespace zembranox::python {

namespace py = pybind11;

namespace {
struct Answers {
    std::vector<long> row;
    std::vector<std::vector<double>> figures;  // by column
    std::vector<std::string> problem, verdict, message;
};

Answers compute(const RowComputation& computation, std::size_t columnCount, const std::vector<std::string>& names,
                const std::vector<std::vector<std::string>>& texts, std::size_t rows) {
    Answers a;
    a.figures.resize(columnCount);
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<records::PoolField> fields;
        for (std::size_t c = 0; c < names.size(); ++c) fields.push_back({names[c], texts[c][r]});
        const records::PoolAnswer answer = computation(fields);
        const std::size_t count = answer.problem.empty() ? answer.rows.size() : 1;
        for (std::size_t k = 0; k < count; ++k) {
            a.row.push_back(static_cast<long>(r));
            for (std::size_t c = 0; c < columnCount; ++c) {
                a.figures[c].push_back(answer.problem.empty() ? answer.rows[k][c] : std::nan(""));
            }
            a.problem.push_back(answer.problem);
            a.verdict.push_back(answer.verdict);
            a.message.push_back(answer.message);
        }
    }
    return a;
}
}  // namespace

py::dict answerRows(const TextColumns& columns, std::span<const records::PoolColumn> outputs,
                    const RowComputation& computation, bool withVerdicts) {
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
        a = compute(computation, outputs.size(), names, texts, rows);
    }
    py::dict out;
    out["row"] = a.row;
    for (std::size_t c = 0; c < outputs.size(); ++c) out[py::str(std::string(outputs[c].name))] = a.figures[c];
    out["problem"] = a.problem;
    out["message"] = a.message;
    if (withVerdicts) out["verdict"] = a.verdict;
    return out;
}

}  // namespace zembranox::python

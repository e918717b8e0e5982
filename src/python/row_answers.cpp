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

Answers gathered(const std::vector<records::PoolAnswer>& answers, std::size_t columnCount) {
    Answers a;
    a.figures.resize(columnCount);
    for (std::size_t r = 0; r < answers.size(); ++r) {
        const records::PoolAnswer& answer = answers[r];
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

py::dict answerBook(const TextColumns& columns, std::span<const records::PoolColumn> outputs,
                    const BookComputation& computation, bool withVerdicts) {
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
    bool stopped = false;
    {
        py::gil_scoped_release unlocked;
        std::vector<std::vector<records::PoolField>> fields(rows);
        for (std::size_t r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < names.size(); ++c) fields[r].push_back({names[c], texts[c][r]});
        }
        const auto answers = computation(fields);
        stopped = !answers;
        if (answers) a = gathered(*answers, outputs.size());
    }
    if (stopped) throw py::error_already_set();
    py::dict out;
    out["row"] = a.row;
    for (std::size_t c = 0; c < outputs.size(); ++c) out[py::str(std::string(outputs[c].name))] = a.figures[c];
    out["problem"] = a.problem;
    out["message"] = a.message;
    if (withVerdicts) out["verdict"] = a.verdict;
    return out;
}

py::dict answerRows(const TextColumns& columns, std::span<const records::PoolColumn> outputs,
                    const RowComputation& computation, bool withVerdicts) {
    return answerBook(
        columns, outputs,
        [&](const std::vector<std::vector<records::PoolField>>& rows) -> std::optional<std::vector<records::PoolAnswer>> {
            std::vector<records::PoolAnswer> answers;
            for (const auto& fields : rows) answers.push_back(computation(fields));
            return answers;
        },
        withVerdicts);
}

}  // namespace zembranox::python

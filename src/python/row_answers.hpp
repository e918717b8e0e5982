#pragma once
// Rows of named text fields in, columns of figures out: the shape every
// pool computation takes from Python. Each row's fields go to `compute`
// with the interpreter's lock given up; the answer is a dict of lists, one
// entry per answer row: "row" (the input row it answers), the figures by
// name (NaN where none), "problem" ("" where the row was computed), "message"
// (why a figure of a computed row is NaN, or why no speed was found) and,
// asked for, "verdict".

#include "records/pool_request.hpp"

#include <pybind11/pybind11.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zembranox::python {

using TextColumns = std::map<std::string, std::vector<std::string>>;
using RowComputation = std::function<records::PoolAnswer(std::span<const records::PoolField>)>;

// Every row at once, answers in row order (on threads of the computation's
// own); none when it was stopped with a Python error set, which is raised.
using BookComputation = std::function<std::optional<std::vector<records::PoolAnswer>>(
    const std::vector<std::vector<records::PoolField>>& rows)>;

pybind11::dict answerBook(const TextColumns& columns, std::span<const records::PoolColumn> outputs,
                          const BookComputation& computation, bool withVerdicts);
pybind11::dict answerRows(const TextColumns& columns, std::span<const records::PoolColumn> outputs,
                          const RowComputation& compute, bool withVerdicts);

}  // namespace zembranox::python

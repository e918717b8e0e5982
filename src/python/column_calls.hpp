#pragma once
// What every call on columns of loans shares: the columns read, numpy arrays
// written in place, the rows' messages handed back, and the poll for Ctrl+C
// and progress while the C++ works without the interpreter lock.

#include "python/frame_analysis.hpp"
#include "python/python_values.hpp"
#include "python/term_cells.hpp"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zembranox::python {

template <typename Number>
std::span<Number> spanOf(py::array_t<Number>& array) {
    return {array.mutable_data(), static_cast<std::size_t>(array.size())};
}

// The rows with something to say, and what: most rows have nothing, and
// those that do mostly say one of a few sentences, each made into a str once.
void addMessages(py::dict& out, const std::string& key, const std::vector<std::string>& messages);

// The five term columns and the desk's two (None for one the caller lacks) of
// a call on columns, all of one length, and the cells they keep.
struct LoanColumns {
    py::list kept;
    std::array<std::vector<TermCell>, 7> cells;
    FrameColumns frame;

    LoanColumns(const py::tuple& columns, const py::tuple& deskInputs) {
        if (columns.size() != 5) throw py::value_error("five columns are needed: principal, rate, months, yield, price");
        if (deskInputs.size() != 2) throw py::value_error("the desk needs two columns, net_rate and age, or None for each");
        for (std::size_t i = 0; i < 5; ++i) frame.terms[i] = termColumn(columns[i], cells[i], kept);
        frame.rows = columnRows(frame.terms[0]);
        std::optional<TermColumn>* desk[] = {&frame.netRate, &frame.age};
        for (std::size_t i = 0; i < 2; ++i) {
            if (!deskInputs[i].is_none()) *desk[i] = termColumn(deskInputs[i], cells[5 + i], kept);
        }
        for (const TermColumn& column : frame.terms) checkRows(column);
        for (const std::optional<TermColumn>* column : desk) {
            if (*column) checkRows(**column);
        }
    }

    void checkRows(const TermColumn& column) const {
        if (columnRows(column) != frame.rows) throw py::value_error("the columns differ in length");
    }
};

// Looks for Ctrl+C (or another signal whose handler raises) and reports
// progress, holding the interpreter lock for that moment only; false, with
// the Python error set, when the work is to stop. A call in a thread other
// than the main one stops with KeyboardInterrupt once requestStop is called
// after the poll was made.
KeepGoing pythonPoll(const py::object& progress);

// Every call on columns then in progress, in any thread, stops.
void requestStop();

}  // namespace zembranox::python

#pragma once
// Python values as the C++ reads them: a cell of a term column (a float, a
// whole number, a decimal or a str, each read from its own text where it has
// one), the five terms of one loan given as arguments, plain numbers and
// lists of them, a model's name, and whole columns read in place.

#include "engine/desk/desk_terms.hpp"
#include "python/frame_analysis.hpp"
#include "python/term_cells.hpp"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace zembranox::python {

namespace py = pybind11;

// Missing for None, NA or NaT, not a number for a bool or an object of
// another kind. The text of a str is its own UTF-8, read in place; that of a
// whole number or a decimal is made here and kept in `kept`.
TermCell cellOf(py::handle value, py::list& kept);
// The name of the value's type, for messages.
std::string typeName(py::handle value);

// The five terms (principal, rate, months, yield_, price) as arguments: a
// wrong type raises TypeError, NaN or an infinity ValueError; a number the
// entry field cannot hold is the loan's fault, not the caller's.
std::array<TermCell, 5> argumentCells(const py::tuple& terms, py::list& kept);
records::RowReading readArguments(const py::tuple& terms);
// With the net rate and the age, each of which may be None.
records::RowReading readDeskArguments(const py::tuple& terms, py::handle netRate, py::handle age);
// The five terms of one loan's call as the tuple the readers above take.
py::tuple termArguments(py::handle principal, py::handle rate, py::handle months, py::handle yield, py::handle price);
// The desk functions read the terms as analyse does and leave their checks
// to the engine, whose desk takes any loan it can compute: a life under 60
// months, a price on either side of the balance.
engine::DeskTerms deskArguments(py::handle principal, py::handle rate, py::handle months, py::handle yield,
                                py::handle price, py::handle netRate, py::handle age);

// A plain number (not a bool, not a str), and a list of them; TypeError otherwise.
double numberOf(py::handle value, const std::string& name);
std::vector<double> numbersOf(py::handle values, const std::string& name);
// "annual", "cpr" or "psa".
engine::SpeedUnit conventionOf(py::handle model);

// For a loop that holds the interpreter lock for long: lets other threads
// run when it has been held a couple of milliseconds since `since`.
void letOthersRun(std::chrono::steady_clock::time_point& since);

// A float64, float32 or int64 array is read in place; an array of objects is
// converted cell by cell into `cells`, letting the interpreter lock go now
// and then.
TermColumn termColumn(py::handle column, std::vector<TermCell>& cells, py::list& kept);
std::size_t columnRows(const TermColumn& column);

}  // namespace zembranox::python

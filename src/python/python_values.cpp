#include "python/python_values.hpp"

#include "python/desk_requests.hpp"

#include <chrono>
#include <cmath>
#include <thread>

namespace zembranox::python {

namespace {
using Kind = TermCell::Kind;

// The Python argument of a term: its column's name, but yield_ for the keyword.
std::string argumentName(engine::Term term) {
    return std::string(records::termColumn(term)) + (term == engine::Term::requiredYield ? "_" : "");
}

// Types a cell is told apart by, looked up once and kept for the life of the
// process (never released: the interpreter may be gone by then).
struct CellTypes {
    py::object numpyBool = py::module_::import("numpy").attr("bool_");
    py::object numpyFloat32 = py::module_::import("numpy").attr("float32");
    py::object numpyFloating = py::module_::import("numpy").attr("floating");
    py::object numpyInteger = py::module_::import("numpy").attr("integer");
    py::object decimal = py::module_::import("decimal").attr("Decimal");
    py::object pandasNA = py::module_::import("pandas").attr("NA");
    py::object pandasNaT = py::module_::import("pandas").attr("NaT");
};

const CellTypes& cellTypes() {
    static const CellTypes* types = new CellTypes;
    return *types;
}

bool isInstance(py::handle value, const py::object& type) { return PyObject_IsInstance(value.ptr(), type.ptr()) == 1; }

// A str's UTF-8 lives as long as the str: CPython keeps it with the object.
TermCell textCell(py::handle value, py::list& kept) {
    py::handle text = value;
    if (!PyUnicode_Check(value.ptr())) {
        py::str own(value);
        kept.append(own);
        text = own;
    }
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (!utf8) throw py::error_already_set();
    return {.kind = Kind::text, .text = std::string_view(utf8, static_cast<std::size_t>(size))};
}

bool isNan(const TermCell& cell) {
    return (cell.kind == Kind::number && std::isnan(cell.number)) || (cell.kind == Kind::single && std::isnan(cell.single));
}

bool isInfinite(const TermCell& cell) {
    return (cell.kind == Kind::number && std::isinf(cell.number)) || (cell.kind == Kind::single && std::isinf(cell.single));
}

// An argument of the wrong type or a value that is no number at all is the
// caller's mistake; a number the entry field cannot hold is the loan's.
TermCell argumentCell(py::handle value, const char* name, py::list& kept) {
    TermCell cell = cellOf(value, kept);
    const std::string what = name;
    if (cell.kind == Kind::missing || cell.kind == Kind::notNumber) {
        throw py::type_error(what + " must be a number or its text, not " + typeName(value));
    }
    if (isNan(cell)) throw py::value_error(what + " is NaN");
    if (isInfinite(cell)) throw py::value_error(what + " is infinite");
    return cell;
}

// net_rate and age may also be None: no value, the stated rate or age 0.
TermCell optionalCell(py::handle value, const char* name, py::list& kept) {
    return value.is_none() ? TermCell{} : argumentCell(value, name, kept);
}

// A speed, a yield or a price of the desk: a plain number; its range is the engine's to check.
bool isNumber(py::handle value) {
    return !PyBool_Check(value.ptr()) && !isInstance(value, cellTypes().numpyBool) &&
           (PyFloat_Check(value.ptr()) || PyLong_Check(value.ptr()) || isInstance(value, cellTypes().numpyFloating) ||
            isInstance(value, cellTypes().numpyInteger));
}

// A long column is converted a thousand cells at a time between looks at
// the clock; every couple of milliseconds the lock is let go for long
// enough that a waiting thread takes it: let go and taken straight back, it
// would go to no one.
constexpr std::size_t cellsPerClockLook = 1024;
constexpr auto lockHeld = std::chrono::milliseconds(2);
constexpr auto lockLetGo = std::chrono::microseconds(50);
}  // namespace

void letOthersRun(std::chrono::steady_clock::time_point& since) {
    if (std::chrono::steady_clock::now() - since < lockHeld) return;
    {
        const py::gil_scoped_release unlocked;
        std::this_thread::sleep_for(lockLetGo);
    }
    since = std::chrono::steady_clock::now();
}

// A whole number or a decimal is read from its own text, never through a
// double: 12345678901 stays 12345678901.
TermCell cellOf(py::handle value, py::list& kept) {
    const CellTypes& types = cellTypes();
    if (value.is_none() || value.is(types.pandasNA) || value.is(types.pandasNaT)) return {};
    if (PyBool_Check(value.ptr()) || isInstance(value, types.numpyBool)) return {.kind = Kind::notNumber};
    if (PyUnicode_Check(value.ptr())) return textCell(value, kept);
    if (PyFloat_Check(value.ptr())) return {.kind = Kind::number, .number = PyFloat_AS_DOUBLE(value.ptr())};
    if (isInstance(value, types.numpyFloat32)) return {.kind = Kind::single, .single = value.cast<float>()};
    if (isInstance(value, types.numpyFloating)) return {.kind = Kind::number, .number = value.cast<double>()};
    if (PyLong_Check(value.ptr()) || isInstance(value, types.numpyInteger) || isInstance(value, types.decimal)) {
        return textCell(value, kept);
    }
    return {.kind = Kind::notNumber};
}

std::string typeName(py::handle value) { return py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>(); }

std::array<TermCell, 5> argumentCells(const py::tuple& terms, py::list& kept) {
    std::array<TermCell, 5> cells;
    for (engine::Term term : engine::allTerms) {
        const auto i = static_cast<std::size_t>(term);
        cells[i] = argumentCell(terms[i], argumentName(term).c_str(), kept);
    }
    return cells;
}

records::RowReading readArguments(const py::tuple& terms) {
    py::list kept;
    return readLoan(argumentCells(terms, kept));
}

records::RowReading readDeskArguments(const py::tuple& terms, py::handle netRate, py::handle age) {
    py::list kept;
    const std::array<TermCell, 5> cells = argumentCells(terms, kept);
    return readDeskLoan(cells, optionalCell(netRate, "net_rate", kept), optionalCell(age, "age", kept));
}

py::tuple termArguments(py::handle principal, py::handle rate, py::handle months, py::handle yield, py::handle price) {
    return py::make_tuple(principal, rate, months, yield, price);
}

engine::DeskTerms deskArguments(py::handle principal, py::handle rate, py::handle months, py::handle yield,
                                py::handle price, py::handle netRate, py::handle age) {
    const py::tuple terms = termArguments(principal, rate, months, yield, price);
    return deskTermsOf(readDeskArguments(terms, netRate, age));
}

double numberOf(py::handle value, const std::string& name) {
    if (!isNumber(value)) throw py::type_error(name + " must be a number, not " + typeName(value));
    return value.cast<double>();
}

std::vector<double> numbersOf(py::handle values, const std::string& name) {
    if (PyUnicode_Check(values.ptr()) || PyBytes_Check(values.ptr()) || !py::isinstance<py::iterable>(values)) {
        throw py::type_error(name + " must be a list of numbers, not " + typeName(values));
    }
    std::vector<double> numbers;
    for (py::handle value : values) {
        numbers.push_back(numberOf(value, name + "[" + std::to_string(numbers.size()) + "]"));
    }
    return numbers;
}

engine::SpeedUnit conventionOf(py::handle model) {
    if (!PyUnicode_Check(model.ptr())) throw py::type_error("model must be a str, not " + typeName(model));
    return conventionNamed(model.cast<std::string>());
}

TermColumn termColumn(py::handle column, std::vector<TermCell>& cells, py::list& kept) {
    if (py::isinstance<py::array_t<double, py::array::c_style>>(column)) {
        const auto values = py::reinterpret_borrow<py::array_t<double>>(column);
        return std::span<const double>(values.data(), static_cast<std::size_t>(values.size()));
    }
    if (py::isinstance<py::array_t<float, py::array::c_style>>(column)) {
        const auto values = py::reinterpret_borrow<py::array_t<float>>(column);
        return std::span<const float>(values.data(), static_cast<std::size_t>(values.size()));
    }
    if (py::isinstance<py::array_t<std::int64_t, py::array::c_style>>(column)) {
        const auto values = py::reinterpret_borrow<py::array_t<std::int64_t>>(column);
        return std::span<const std::int64_t>(values.data(), static_cast<std::size_t>(values.size()));
    }
    if (!py::isinstance<py::array>(column)) throw py::type_error("a column must be a numpy array");
    const auto objects = py::reinterpret_borrow<py::array>(column);
    if (objects.dtype().kind() != 'O' || objects.ndim() != 1 || !(objects.flags() & py::array::c_style)) {
        throw py::type_error("a column must be a contiguous float64, float32, int64 or object array");
    }
    const auto rows = static_cast<std::size_t>(objects.size());
    const auto* items = static_cast<PyObject* const*>(objects.data());
    cells.reserve(rows);
    auto since = std::chrono::steady_clock::now();
    for (std::size_t row = 0; row < rows; ++row) {
        if (row % cellsPerClockLook == 0) letOthersRun(since);
        cells.push_back(cellOf(items[row], kept));
    }
    return std::span<const TermCell>(cells);
}

std::size_t columnRows(const TermColumn& column) {
    return std::visit([](const auto& values) { return values.size(); }, column);
}

}  // namespace zembranox::python

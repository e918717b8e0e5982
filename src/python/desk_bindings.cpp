// The desk's figures and implied speeds: the terms read as analyse reads them,
// the checks left to the engine. One loan keeps the interpreter lock; columns
// let it go.
#include "desk_bindings.hpp"

#include "column_calls.hpp"
#include "engine/desk/desk.hpp"
#include "python/desk_frame.hpp"
#include "python/desk_requests.hpp"
#include "python/python_values.hpp"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace py = pybind11;

namespace zembranox::python {
namespace {

// The implied speeds of columns of loans: arrays of speed, verdict codes and
// the rows with a message.
py::dict impliedSpeedColumnsCall(const std::string& model, const py::tuple& columns, const py::tuple& deskInputs,
                                 int jobs) {
    const LoanColumns loans(columns, deskInputs);
    const auto rows = static_cast<py::ssize_t>(loans.frame.rows);
    py::array_t<double> speed(rows);
    py::array_t<std::uint8_t> verdict(rows);
    std::vector<std::string> messages(loans.frame.rows);
    ImpliedSpeedColumns results{spanOf(speed), spanOf(verdict), messages};
    const ImpliedSpeedOf implied = model == "psa" ? &engine::impliedPsa : &engine::impliedCpr;
    const py::object noProgress = py::none();
    const KeepGoing poll = pythonPoll(noProgress);
    bool finished = false;
    {
        py::gil_scoped_release unlocked;
        finished = impliedSpeedColumns(loans.frame, implied, results, jobs, poll);
    }
    if (!finished) throw py::error_already_set();
    py::dict out;
    out["speed"] = speed;
    out["verdict"] = verdict;
    addMessages(out, "message", messages);
    return out;
}

using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// The desk figures of columns of loans at a speed (one, or one a row) and a
// yield (none, one, or one a row; NaN: the row's required yield).
py::dict deskFigureColumnsCall(const py::tuple& columns, const py::tuple& deskInputs, py::handle model,
                               const DoubleArray& speeds, const std::optional<DoubleArray>& atYields, int jobs) {
    const LoanColumns loans(columns, deskInputs);
    const std::size_t rows = loans.frame.rows;
    const auto spanOfValues = [rows](const DoubleArray& values) {
        const auto size = static_cast<std::size_t>(values.size());
        if (size != 1 && size != rows) throw py::value_error("a speed or yield column differs in length from the loans");
        return std::span<const double>(values.data(), size);
    };
    const DeskFigureRequest request{conventionOf(model), spanOfValues(speeds),
                                    atYields ? spanOfValues(*atYields) : std::span<const double>()};
    std::array<py::array_t<double>, deskFigureColumnCount> figures;
    std::vector<std::string> messages(rows);
    DeskFigureColumns results{{}, messages};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        figures[i] = py::array_t<double>(static_cast<py::ssize_t>(rows));
        results.figures[i] = spanOf(figures[i]);
    }
    const py::object noProgress = py::none();
    const KeepGoing poll = pythonPoll(noProgress);
    bool finished = false;
    {
        py::gil_scoped_release unlocked;
        finished = deskFigureColumns(loans.frame, request, results, jobs, poll);
    }
    if (!finished) throw py::error_already_set();
    constexpr const char* names[] = {"yield_at_price",    "price",             "price_percent",        "average_life",
                                     "macaulay_duration", "modified_duration", "bond_equivalent_yield"};
    py::dict out;
    for (std::size_t i = 0; i < figures.size(); ++i) out[names[i]] = figures[i];
    addMessages(out, "message", messages);
    return out;
}

py::object yieldOrNone(const engine::YieldAtPrice& found) {
    return found.found ? py::object(py::float_(found.yield)) : py::object(py::none());
}

py::dict deskFiguresCall(py::handle principal, py::handle rate, py::handle months, py::handle yield, py::handle price,
                         py::handle speed, py::handle model, py::handle netRate, py::handle age, py::handle atYield) {
    const engine::DeskTerms terms = deskArguments(principal, rate, months, yield, price, netRate, age);
    const engine::Speed at{conventionOf(model), numberOf(speed, "speed"), {}};
    const std::optional<double> yieldPercent =
        atYield.is_none() ? std::nullopt : std::optional<double>(numberOf(atYield, "at_yield"));
    const engine::DeskFigures figures =
        yieldPercent ? engine::deskFigures(terms, at, *yieldPercent) : engine::deskFigures(terms, at);
    py::dict out;
    out["yield_at_price"] = yieldOrNone(figures.yieldAtPrice);
    out["price"] = figures.price;
    out["price_percent"] = figures.pricePercent;
    out["average_life"] = figures.averageLife;
    out["macaulay_duration"] = figures.macaulayDuration;
    out["modified_duration"] = figures.modifiedDuration;
    out["bond_equivalent_yield"] =
        figures.yieldAtPrice.found ? py::object(py::float_(figures.bondEquivalentYield)) : py::object(py::none());
    return out;
}

template <engine::ImpliedSpeed (*implied)(const engine::DeskTerms&)>
py::dict impliedSpeedCall(py::handle principal, py::handle rate, py::handle months, py::handle yield, py::handle price,
                          py::handle netRate, py::handle age) {
    const engine::DeskTerms terms = deskArguments(principal, rate, months, yield, price, netRate, age);
    const engine::ImpliedSpeed speed = implied(terms);
    py::dict out;
    out["speed"] = speed.end == engine::ImpliedSpeedEnd::found ? py::object(py::float_(speed.speed)) : py::object(py::none());
    out["verdict"] = std::string(engine::verdictName(speed.end));
    out["message"] = std::string(engine::impliedSpeedMessage(speed));
    return out;
}

constexpr const char* deskFiguresDoc = R"(The desk's figures for one loan at one prepayment speed.

The terms, net_rate and age are read as analyse(..., desk=True) reads them,
and must be ones the engine can compute (any life from 1 to 360 months, any
price above 0): a term it refuses raises ValueError with the reason. speed is
a number in the convention of model: "annual" (the program's own: a share of
the balance prepaid at each year end, percent, 0 to 100; reads neither net_rate
nor age), "cpr" (a constant annual rate prepaid month by month, 0 to 100) or
"psa" (percent of the PSA ramp, 0 or above). at_yield is the yield the price
and durations are taken at, percent a year compounded monthly; None for the
required yield.

Returns a dict: yield_at_price (the yield at the price paid, two decimals, as
the search takes a trial's; None when it has none in the search's limits),
price (dollars at at_yield), price_percent (the same, percent of the balance),
average_life, macaulay_duration, modified_duration (years) and
bond_equivalent_yield (percent, of the unrounded yield at the price paid; None
with yield_at_price). The figures
but the yield are unrounded.

Raises TypeError for a wrong type (a str speed, a bool), ValueError for what
the engine refuses, ArithmeticError when the loan's arithmetic overflows.)";

constexpr const char* impliedCprDoc = R"(The CPR at which the loan, bought at its price, yields the required yield.

The standard monthly model, to 0.01 CPR within 0 to 100. The terms are read as
desk_figures reads them. Returns a dict: speed (None when none was found),
verdict ("found", "below-range", "above-range", "every-speed" or "no-speed")
and message (why none was found; "" when one was).)";

constexpr const char* impliedPsaDoc = R"(The PSA speed at which the loan, bought at its price, yields the required yield.

The standard monthly model, to 0.1 PSA within 0 to 5,000; as implied_cpr
otherwise.)";

}  // namespace

void bindDesk(py::module_& module) {
    module.def("implied_speed_columns", &impliedSpeedColumnsCall,
               "implied_cpr or implied_psa (model \"cpr\" or \"psa\") of columns of loans, as analyse_columns "
               "takes them; zembranox.implied_cpr makes the frame.",
               py::arg("model"), py::arg("columns"), py::arg("desk"), py::arg("jobs"));
    module.def("desk_figure_columns", &deskFigureColumnsCall,
               "desk_figures of columns of loans at a speed and a yield each (one value, or one a row); "
               "zembranox.desk_figures makes the frame.",
               py::arg("columns"), py::arg("desk"), py::arg("model"), py::arg("speeds"), py::arg("at_yields"),
               py::arg("jobs"));
    module.def("desk_figures", &deskFiguresCall, deskFiguresDoc, py::arg("principal"), py::arg("rate"),
               py::arg("months"), py::arg("yield_"), py::arg("price"), py::arg("speed"), py::arg("model") = "annual",
               py::arg("net_rate") = py::none(), py::arg("age") = 0, py::arg("at_yield") = py::none());
    module.def("implied_cpr", &impliedSpeedCall<&zembranox::engine::impliedCpr>, impliedCprDoc, py::arg("principal"),
               py::arg("rate"), py::arg("months"), py::arg("yield_"), py::arg("price"), py::arg("net_rate") = py::none(),
               py::arg("age") = 0);
    module.def("implied_psa", &impliedSpeedCall<&zembranox::engine::impliedPsa>, impliedPsaDoc, py::arg("principal"),
               py::arg("rate"), py::arg("months"), py::arg("yield_"), py::arg("price"), py::arg("net_rate") = py::none(),
               py::arg("age") = 0);
}

}  // namespace zembranox::python

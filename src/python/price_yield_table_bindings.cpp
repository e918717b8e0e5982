// price_yield_table: the yields at each price and speed, and the life,
// duration and decrement under each speed, with the batch tool's defaults.
#include "price_yield_table_bindings.hpp"

#include "engine/desk/desk.hpp"
#include "python/python_values.hpp"
#include "records/table_defaults.hpp"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace py = pybind11;

namespace zembranox::python {
namespace {

// A cell of the table is a search or two of some ten microseconds: a table
// of up to this many keeps the interpreter lock, as one loan's call does.
constexpr std::size_t cellsHeldLocked = 32;

py::array_t<double> arrayOf(const std::vector<double>& values) {
    return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
}

// The table as arrays; zembranox.price_yield_table makes the frames.
py::dict priceYieldTableCall(py::handle principal, py::handle rate, py::handle months, py::handle yield,
                             py::handle price, py::handle speedValues, py::handle priceValues, py::handle model,
                             py::handle netRate, py::handle age) {
    const engine::DeskTerms terms = deskArguments(principal, rate, months, yield, price, netRate, age);
    const engine::SpeedUnit convention = conventionOf(model);
    const std::vector<double> speedNumbers =
        speedValues.is_none() ? records::defaultTableSpeeds(convention) : numbersOf(speedValues, "speeds");
    std::vector<engine::Speed> speeds;
    for (const double value : speedNumbers) speeds.push_back({convention, value, {}});
    const std::vector<double> prices =
        priceValues.is_none() ? records::defaultTablePrices(terms.loan) : numbersOf(priceValues, "prices");
    engine::PriceYieldTable table;
    if (prices.size() * speeds.size() <= cellsHeldLocked) {
        table = engine::priceYieldTable(terms, prices, speeds);
    } else {
        py::gil_scoped_release unlocked;
        table = engine::priceYieldTable(terms, prices, speeds);
    }
    const std::size_t years = static_cast<std::size_t>(terms.loan.remainingMonths) / 12;
    py::array_t<double> yields({prices.size(), speeds.size()});
    py::array_t<double> decrement({years, speeds.size()});
    std::vector<double> life, duration;
    auto yieldCells = yields.mutable_unchecked<2>();
    auto decrementCells = decrement.mutable_unchecked<2>();
    for (std::size_t column = 0; column < speeds.size(); ++column) {
        const engine::SpeedColumn& figures = table.columns[column];
        life.push_back(figures.averageLife);
        duration.push_back(figures.modifiedDuration);
        for (std::size_t row = 0; row < prices.size(); ++row) {
            const engine::YieldAtPrice& cell = table.cell(row, column);
            yieldCells(row, column) = cell.found ? cell.yield : std::nan("");
        }
        for (std::size_t year = 0; year < years; ++year) decrementCells(year, column) = figures.decrement[year];
    }
    py::dict out;
    out["prices"] = arrayOf(prices);
    out["speeds"] = arrayOf(speedNumbers);
    out["yields"] = yields;
    out["average_life"] = arrayOf(life);
    out["modified_duration"] = arrayOf(duration);
    out["decrement"] = decrement;
    return out;
}

constexpr const char* priceYieldTableDoc = R"(The arrays of a price/yield table; zembranox.price_yield_table makes its frames.

speeds and prices None for the batch tool's defaults. Returns a dict: prices
and speeds as taken, yields (prices by speeds, NaN where
no yield was found), average_life and modified_duration (one per speed) and
decrement (years by speeds, the year-end balance as a percent of the principal).)";

}  // namespace

void bindPriceYieldTable(py::module_& module) {
    module.def("price_yield_table", &priceYieldTableCall, priceYieldTableDoc, py::arg("principal"), py::arg("rate"),
               py::arg("months"), py::arg("yield_"), py::arg("price"), py::arg("speeds") = py::none(),
               py::arg("prices") = py::none(), py::arg("model") = "cpr", py::arg("net_rate") = py::none(),
               py::arg("age") = 0);
}

}  // namespace zembranox::python

#include "rates_bindings.hpp"

#include "row_answers.hpp"

#include "engine/numerics/arithmetic_failure.hpp"
#include "rates/curve_axis.hpp"
#include "rates/curve_file.hpp"
#include "rates/z_spread.hpp"
#include "records/spread_request.hpp"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace zembranox::python {

namespace py = pybind11;

namespace {
using Times = py::array_t<double, py::array::c_style | py::array::forcecast>;
using DateTuple = std::tuple<int, int, int>;

rates::Compounding compoundingNamed(const std::string& text) {
    const auto read = rates::readCompounding(text);
    if (!read.value) throw py::value_error(std::string(read.problem));
    return *read.value;
}

// A curve's figure at each time of an array, as an array of its shape.
template <class Figure>
py::array_t<double> eachTime(const Times& times, const Figure& figure) {
    py::array_t<double> out(times.request().shape);
    const double* in = times.data();
    double* to = out.mutable_data();
    for (py::ssize_t i = 0; i < times.size(); ++i) to[i] = figure(in[i]);
    return out;
}

void refuseBefore(const Times& times, double first, const char* what) {
    for (py::ssize_t i = 0; i < times.size(); ++i) {
        if (!(times.data()[i] >= first)) throw py::value_error(what);
    }
}

rates::Curve curveOf(const std::string& input, std::vector<double> tenors, std::vector<double> values,
                     const std::string& compounding) {
    if (input != "par_yield" && input != "zero_rate") throw py::value_error("a curve is of par_yield or zero_rate");
    const auto read = rates::readCompounding(compounding);
    if (!read.value) throw rates::CurveError(std::string(read.problem));
    return rates::Curve({input == "par_yield" ? rates::CurveInput::parYields : rates::CurveInput::zeroRates,
                         std::move(tenors), std::move(values), *read.value});
}

rates::TimedFlows flowsOf(const Times& years, const Times& amounts) {
    return {{years.data(), static_cast<std::size_t>(years.size())},
            {amounts.data(), static_cast<std::size_t>(amounts.size())}};
}

std::vector<double> curveYears(const DateTuple& settle, const std::vector<DateTuple>& dates) {
    const auto date = [](const DateTuple& d) { return engine::Date{std::get<0>(d), std::get<1>(d), std::get<2>(d)}; };
    std::vector<double> years;
    for (const DateTuple& d : dates) years.push_back(rates::curveYears(date(settle), date(d)));
    return years;
}

py::dict spreadRows(const std::string& computationName, const TextColumns& columns, const rates::Curve& curve,
                    const std::string& compounding) {
    if (computationName != "spreads" && computationName != "price") {
        throw py::value_error("no such computation: " + computationName);
    }
    const auto computation =
        computationName == "spreads" ? records::SpreadComputation::spreads : records::SpreadComputation::priceAtSpread;
    const rates::Compounding c = compoundingNamed(compounding);
    return answerRows(columns, records::spreadOutputColumns(computation),
                      [&](std::span<const records::PoolField> fields) {
                          return records::computeSpread(computation, fields, curve, c);
                      },
                      false);
}

void bindCurve(py::module_& module) {
    py::class_<rates::Curve>(module, "RatesCurve", "A curve built by QuantLib; zembranox.rates.Curve wraps it.")
        .def_property_readonly("input",
                               [](const rates::Curve& c) {
                                   return c.quotes().input == rates::CurveInput::parYields ? "par_yield" : "zero_rate";
                               })
        .def_property_readonly("tenors", [](const rates::Curve& c) { return c.quotes().tenors; })
        .def_property_readonly("rates", [](const rates::Curve& c) { return c.quotes().rates; })
        .def_property_readonly("compounding", [](const rates::Curve& c) { return rates::compoundingName(c.compounding()); })
        .def("discount",
             [](const rates::Curve& c, const Times& t) {
                 refuseBefore(t, 0.0, "times must be at or after settlement (0)");
                 return eachTime(t, [&](double x) { return c.discount(x); });
             })
        .def("zero_rate",
             [](const rates::Curve& c, const Times& t, const std::string& compounding) {
                 refuseBefore(t, 0.0, "times must be at or after settlement (0)");
                 const rates::Compounding k = compoundingNamed(compounding);
                 return eachTime(t, [&](double x) { return c.zeroRate(x, k); });
             })
        .def("forward",
             [](const rates::Curve& c, const Times& from, const Times& to, const std::string& compounding) {
                 if (from.size() != to.size()) throw py::value_error("as many start times as end times");
                 const rates::Compounding k = compoundingNamed(compounding);
                 const double* start = from.data();
                 py::ssize_t i = 0;
                 return eachTime(to, [&](double end) { return c.forwardRate(start[i++], end, k); });
             })
        .def("par_yield",
             [](const rates::Curve& c, const Times& tenors, int frequency) {
                 return eachTime(tenors, [&](double x) { return c.parYield(x, frequency); });
             })
        .def("benchmark_yield", [](const rates::Curve& c, const Times& tenors) {
            return eachTime(tenors, [&](double x) { return c.benchmarkYield(x); });
        });
}
}  // namespace

void bindRates(py::module_& module) {
    // A curve refused is the caller's value, as any other refused argument.
    py::register_exception<rates::CurveError>(module, "CurveError", PyExc_ValueError);
    bindCurve(module);
    module.def("rates_curve", &curveOf, "A curve from its quotes: input, tenors, rates, compounding.", py::arg("input"),
               py::arg("tenors"), py::arg("rates"), py::arg("compounding"));
    module.def(
        "read_curve",
        [](const std::string& path, const std::string& compounding) {
            return rates::readCurveFile(path, compoundingNamed(compounding));
        },
        "A curve from a file of tenor and par_yield or zero_rate columns.", py::arg("path"), py::arg("compounding"));
    module.def(
        "z_spread",
        [](const rates::Curve& c, const Times& years, const Times& amounts, double price, const std::string& compounding) {
            return rates::zSpread(c, flowsOf(years, amounts), price, compoundingNamed(compounding));
        },
        "The Z-spread of timed flows, basis points.", py::arg("curve"), py::arg("years"), py::arg("amounts"),
        py::arg("price"), py::arg("compounding"));
    module.def(
        "price_at_z_spread",
        [](const rates::Curve& c, const Times& years, const Times& amounts, double spread, const std::string& compounding) {
            return rates::priceAtZSpread(c, flowsOf(years, amounts), spread, compoundingNamed(compounding));
        },
        "The full price of timed flows at a Z-spread in basis points.", py::arg("curve"), py::arg("years"),
        py::arg("amounts"), py::arg("z_spread"), py::arg("compounding"));
    module.def("curve_years", &curveYears, "Dates (year, month, day) as years on a curve's axis from settlement.",
               py::arg("settle"), py::arg("dates"));
    module.def("spread_rows", &spreadRows,
               "Pool rows against a curve: computation \"spreads\" or \"price\", as standard_rows.",
               py::arg("computation"), py::arg("columns"), py::arg("curve"), py::arg("compounding"));
}

}  // namespace zembranox::python

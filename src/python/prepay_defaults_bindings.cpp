// The market's speeds from pool factors and its flows with defaults, over
// numpy columns, with the interpreter lock released around the C++. Its
// pandas side is zembranox/prepay_defaults.py.
#include "prepay_defaults_bindings.hpp"

#include "engine/conventions/speed_text.hpp"
#include "engine/history/abs_speed.hpp"
#include "engine/flows/default_flows.hpp"
#include "engine/history/generic_assumptions.hpp"
#include "engine/history/period_speed.hpp"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;

namespace zembranox::python {
namespace {

using Column = py::array_t<double, py::array::c_style | py::array::forcecast>;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A whole number of months as the engine takes it; empty for NaN or a fraction.
std::optional<int> wholeMonths(double value) {
    if (!(std::abs(value) <= 100000.0) || value != std::floor(value)) return std::nullopt;
    return static_cast<int>(value);
}

// The generic assumptions' inputs of one pool: NaN and "" where the record has none.
engine::RecordExtras recordExtras(double originalMaturity, double netCoupon, std::optional<engine::Programme> programme) {
    engine::RecordExtras extras;
    if (!std::isnan(originalMaturity)) extras.originalMaturity = wholeMonths(originalMaturity).value_or(0);
    if (!std::isnan(netCoupon)) extras.netCoupon = netCoupon;
    extras.programme = programme;
    return extras;
}

// The programme of each pool by name; ValueError for one that is none.
std::vector<std::optional<engine::Programme>> programmes(const std::vector<std::string>& names) {
    std::vector<std::optional<engine::Programme>> read;
    for (const std::string& name : names) {
        if (name.empty()) {
            read.emplace_back();
        } else if (const auto programme = engine::programmeNamed(name)) {
            read.emplace_back(programme);
        } else {
            throw py::value_error("programme '" + name + "' is none of GNMA I, GNMA II, FNMA, FHLMC");
        }
    }
    return read;
}

// A term that is no whole month makes the record one no pool has; a face
// that is NaN (blank) is no face.
engine::PoolRecord poolRecord(double face, double wac, double originalTerm, double wam, double age, double start,
                              double end) {
    engine::PoolRecord pool;
    pool.grossCoupon = wac;
    pool.originalTerm = wholeMonths(originalTerm).value_or(0);
    pool.remainingTerm = wholeMonths(wam).value_or(0);
    if (!std::isnan(age)) pool.loanAge = wholeMonths(age).value_or(-1);
    pool.startFactor = start;
    pool.endFactor = end;
    if (std::isnan(face)) {
        pool.originalFace.reset();
    } else {
        pool.originalFace = face;
    }
    return pool;
}

struct Columns {
    std::vector<const double*> data;
    py::ssize_t size = 0;
};

Columns readColumns(const std::vector<Column>& columns) {
    Columns read;
    read.size = columns.empty() ? 0 : columns.front().size();
    for (const Column& column : columns) {
        if (column.ndim() != 1 || column.size() != read.size) throw py::value_error("the columns must be of one length");
        read.data.push_back(column.data());
    }
    return read;
}

py::array_t<double> toArray(const std::vector<double>& values) { return py::array_t<double>(values.size(), values.data()); }

py::list toList(const std::vector<std::string_view>& texts) {
    py::list out;
    for (std::string_view text : texts) out.append(py::str(std::string(text)));
    return out;
}

constexpr std::array<const char*, 7> speedNames{"scheduled_factor", "amortization", "prepayment", "smm",
                                                "cpr",              "psa",          "abs"};

// wac, original_term, wam, age, start_factor, end_factor, months,
// original_maturity, net_coupon: one value per pool, as `names` for the programme.
py::dict historicalSpeed(const std::vector<Column>& columns, const std::vector<std::string>& names) {
    const Columns in = readColumns(columns);
    const std::vector<std::optional<engine::Programme>> programme = programmes(names);
    if (programme.size() != static_cast<std::size_t>(in.size)) throw py::value_error("the columns must be of one length");
    std::array<std::vector<double>, speedNames.size()> figures;
    for (auto& figure : figures) figure.assign(static_cast<std::size_t>(in.size), nan);
    std::vector<std::string_view> verdicts(static_cast<std::size_t>(in.size)), messages(verdicts.size());
    {
        py::gil_scoped_release unlocked;
        for (py::ssize_t i = 0; i < in.size; ++i) {
            const auto at = [&](std::size_t c) { return in.data[c][i]; };
            engine::PoolRecord pool = poolRecord(1.0, at(0), at(1), at(2), at(3), at(4), at(5));
            engine::fillGenericAssumptions(pool, recordExtras(at(7), at(8), programme[static_cast<std::size_t>(i)]));
            const int months = wholeMonths(at(6)).value_or(0);
            const engine::FactorSpeed speed = engine::factorSpeed(pool, months);
            const engine::AbsSpeed abs = engine::historicalAbs(pool, months);
            const auto row = static_cast<std::size_t>(i);
            verdicts[row] = engine::verdictName(speed.end);
            messages[row] = engine::factorSpeedMessage(speed);
            if (!engine::hasFigures(speed.end)) continue;
            const std::array values{speed.scheduledFactor, speed.amortization, speed.prepayment, speed.smm,
                                    speed.cpr, speed.psa.value_or(nan), abs.abs.value_or(nan)};
            for (std::size_t f = 0; f < values.size(); ++f) figures[f][row] = values[f];
        }
    }
    py::dict out;
    for (std::size_t f = 0; f < speedNames.size(); ++f) out[speedNames[f]] = toArray(figures[f]);
    out["verdict"] = toList(verdicts);
    out["message"] = toList(messages);
    return out;
}

// original_face, wac, original_term, wam, age, start_factor, end_factor,
// original_maturity, net_coupon: one value per pool, as `names` for the programme.
py::dict periodSpeed(const std::vector<Column>& columns, const std::vector<std::string>& names, int months) {
    const Columns in = readColumns(columns);
    const std::vector<std::optional<engine::Programme>> programme = programmes(names);
    if (programme.size() != static_cast<std::size_t>(in.size)) throw py::value_error("the columns must be of one length");
    std::vector<engine::PoolRecord> pools;
    for (py::ssize_t i = 0; i < in.size; ++i) {
        const auto at = [&](std::size_t c) { return in.data[c][i]; };
        pools.push_back(poolRecord(at(0), at(1), at(2), at(3), at(4), at(5), at(6)));
        engine::fillGenericAssumptions(pools.back(), recordExtras(at(7), at(8), programme[static_cast<std::size_t>(i)]));
    }
    std::vector<engine::FactorSpeedEnd> verdicts(pools.size());
    engine::PeriodSpeed speed;
    {
        py::gil_scoped_release unlocked;
        speed = engine::periodSpeed(pools, months, verdicts);
    }
    std::vector<std::string_view> poolVerdicts;
    for (engine::FactorSpeedEnd verdict : verdicts) poolVerdicts.push_back(engine::verdictName(verdict));
    const bool figures = speed.poolsUsed > 0;
    return py::dict(py::arg("months") = months, py::arg("pools_used") = speed.poolsUsed,
                    py::arg("pools_left_out") = speed.poolsLeftOut,
                    py::arg("actual_balance") = figures ? speed.actualBalance : nan,
                    py::arg("scheduled_balance") = figures ? speed.scheduledBalance : nan,
                    py::arg("smm") = figures ? speed.smm : nan, py::arg("cpr") = figures ? speed.cpr : nan,
                    py::arg("psa") = speed.psa.value_or(nan), py::arg("verdict") = engine::verdictName(speed.end),
                    py::arg("message") = engine::periodSpeedMessage(speed), py::arg("pool_verdicts") = toList(poolVerdicts));
}

// A speed or a default rate in the grammar every tool reads; ValueError naming the argument otherwise.
template <typename Value>
Value readRate(engine::TextReading<Value> (*read)(std::string_view), std::string_view text, std::string_view what) {
    engine::TextReading<Value> reading = read(text);
    if (!reading.value) {
        throw py::value_error(std::string(what) + ": '" + std::string(text) + "': " + std::string(reading.problem));
    }
    return std::move(*reading.value);
}

// A count of months: ValueError naming it for a fraction, which a cast would cut without a word.
int monthsArgument(double value, const char* name) {
    const std::optional<int> months = wholeMonths(value);
    if (!months) {
        throw py::value_error(std::string(name) + " must be a whole number of months, not " +
                              py::repr(py::float_(value)).cast<std::string>());
    }
    return *months;
}

// The month columns and the totals of one pool; ValueError with the engine's sentence for refused terms.
py::dict defaultFlows(double balance, double wac, double netCoupon, double wam, double age, std::string_view prepayment,
                      std::string_view defaultRate, double lag, double severity, bool advanced) {
    const engine::Speed speed = readRate(&engine::readSpeed, prepayment, "prepayment");
    const engine::DefaultTerms terms{{balance, wac, netCoupon, monthsArgument(wam, "wam"), monthsArgument(age, "age")},
                                     readRate(&engine::readDefaultRate, defaultRate, "default"),
                                     monthsArgument(lag, "lag"),
                                     severity,
                                     advanced};
    for (const std::string_view problem : {engine::speedProblem(speed), engine::defaultTermsProblem(terms)}) {
        if (!problem.empty()) throw py::value_error(std::string(problem));
    }
    engine::DefaultRun run;
    {
        py::gil_scoped_release unlocked;
        engine::defaultFlows(run, terms, *engine::speedModel(speed));
    }
    const engine::DefaultFlowTotals& totals = run.totals;
    py::dict out;
    std::vector<double> month;
    for (int i = 1; i <= totals.months; ++i) month.push_back(i);
    out["month"] = toArray(month);
    for (const auto& [name, member] : engine::defaultFlowMonthFields) {
        std::vector<double> values;
        for (int i = 0; i < totals.months; ++i) values.push_back(run.months[static_cast<std::size_t>(i)].*member);
        out[py::str(std::string(name))] = toArray(values);
    }
    py::dict sums;
    sums["months"] = totals.months;
    for (const auto& [name, member] : engine::defaultFlowTotalFields) sums[py::str(std::string(name))] = totals.*member;
    out["totals"] = sums;
    return out;
}

}  // namespace

void bindPrepayDefaults(py::module_& module) {
    module.def("historical_speed", &historicalSpeed, py::arg("columns"), py::arg("programmes"));
    module.def("period_speed", &periodSpeed, py::arg("columns"), py::arg("programmes"), py::arg("months"));
    module.def("default_flows", &defaultFlows, py::arg("balance"), py::arg("wac"), py::arg("net_coupon"), py::arg("wam"),
               py::arg("age"), py::arg("prepayment"), py::arg("default"), py::arg("lag"), py::arg("severity"),
               py::arg("advanced"));
}

}  // namespace zembranox::python

// analyse and year_end_balances: the terms read as python_values reads them,
// the figures of records/ turned into a dict in the order of the batch tool's
// columns.
#include "loan_bindings.hpp"

#include "engine/annual/year_table.hpp"
#include "python/desk_requests.hpp"
#include "python/frame_analysis.hpp"
#include "python/python_values.hpp"
#include "records/desk_columns.hpp"
#include "records/figure_table.hpp"
#include "records/fixed_text.hpp"
#include "records/loan_figures.hpp"
#include "records/term_text.hpp"

#include <pybind11/pybind11.h>

#include <string>

namespace py = pybind11;

namespace zembranox::python {
namespace {

py::list yearEndList(const engine::YearTable& table) {
    py::list years;
    for (int i = 0; i < table.count; ++i) {
        const engine::YearRow& row = table.rows[static_cast<std::size_t>(i)];
        years.append(py::dict(py::arg("year") = row.year, py::arg("balance") = row.endingBalance));
    }
    return years;
}

py::list trialList(const records::LoanFigures& figures) {
    py::list trials;
    for (int i = 0; i < figures.trialCount; ++i) {
        const records::Trial& trial = figures.trialList[static_cast<std::size_t>(i)];
        trials.append(py::dict(py::arg("rate") = records::shownValue(static_cast<double>(trial.rate), 1),
                               py::arg("yield") = trial.yield));
    }
    return trials;
}

// A number or None, a whole count or None, or a str.
py::object figureObject(const records::FigureRule& rule, const records::FigureValue& value) {
    switch (rule.type) {
    case records::FigureType::number: return value.number ? py::object(py::float_(*value.number)) : py::object(py::none());
    case records::FigureType::count:
        return value.number ? py::object(py::int_(static_cast<long long>(*value.number))) : py::object(py::none());
    case records::FigureType::outcome:
    case records::FigureType::sentence: break;
    }
    return py::str(std::string(value.text));
}

// The keys in the order of the batch tool's columns: the arguments as given
// (the desk's inputs only when asked for), the figures, then the trials and
// the year ends.
py::dict figuresDict(const py::tuple& terms, const records::LoanFigures& figures, const records::DeskColumns* desk) {
    py::dict out;
    for (engine::Term term : engine::allTerms) {
        out[py::str(std::string(records::termColumn(term)))] = terms[static_cast<std::size_t>(term)];
    }
    if (desk) {
        out[py::str(std::string(records::deskInputColumn(records::DeskInput::netRate)))] = terms[5];
        out[py::str(std::string(records::deskInputColumn(records::DeskInput::age)))] = terms[6];
    }
    for (const records::FigureRule& rule : records::figureRules(desk != nullptr)) {
        out[py::str(std::string(rule.name))] = figureObject(rule, records::figureValue(rule, figures, desk));
    }
    out["trial_list"] = trialList(figures);
    out["year_end_balances"] = yearEndList(figures.yearEnds);
    return out;
}

bool isDefaultAge(py::handle age) { return age.is_none() || py::int_(0).equal(age); }

py::dict analyse(py::handle principal, py::handle rate, py::handle months, py::handle yield, py::handle price,
                 py::handle netRate, py::handle age, bool desk) {
    if (!desk && (!netRate.is_none() || !isDefaultAge(age))) {
        throw py::value_error("net_rate and age are read only with desk=True");
    }
    const py::tuple terms = desk ? py::make_tuple(principal, rate, months, yield, price, netRate, age)
                                 : termArguments(principal, rate, months, yield, price);
    const records::RowReading reading = desk ? readDeskArguments(terms, netRate, age) : readArguments(terms);
    thread_local engine::Schedule schedule;
    const records::LoanFigures figures = analyseReading(reading, schedule);
    const records::DeskColumns columns = desk ? records::deskColumns(reading.terms, figures, reading.desk) : records::DeskColumns{};
    return figuresDict(terms, figures, desk ? &columns : nullptr);
}

py::list yearEndBalances(py::handle principal, py::handle rate, py::handle months, py::handle yield, py::handle price,
                         py::handle speed) {
    const engine::LoanTerms terms =
        deskTermsOf(readArguments(termArguments(principal, rate, months, yield, price))).loan;
    const auto annualRate = static_cast<float>(numberOf(speed, "speed"));
    thread_local engine::Schedule schedule;
    return yearEndList(engine::yearEndsAtSpeed(terms, annualRate, schedule));
}

constexpr const char* analyseDoc = R"(Analyse one loan and return every figure by name.

Each term is an int, a float or a str, read exactly as the entry field of the
interactive program would take it: a float is read from its shortest decimal
(8.37 is "8.37"), a str as it is written. Nothing is rounded to fit.

The keys of the dict, in order: principal, rate, months, yield, price (the
arguments as given), payment, yield_no_prepay, yield_two_payments, outcome,
implied_prepay, trials, message, trial_list (one {"rate", "yield"} per trial
whose yield is known, in the order of the search) and year_end_balances (one
{"year", "balance"} per whole year under the implied prepayment; empty without
a result). A figure never computed is None.

With desk=True the loan's optional net_rate (the net coupon passed on, read
like the rate; None: the rate itself) and age (whole months before the first
month, up to 3 digits; None or 0: new loans) are read too, a value their
fields cannot hold making the loan "invalid" like any term; the dict then
holds net_rate and age after price, and after message the desk columns:
average_life, modified_duration, bond_equivalent_yield (the program's annual
model at the implied prepayment, only with a result), implied_cpr,
implied_psa, average_life_cpr (the standard monthly model, for every loan the
entry checks pass), each rounded as the batch tool writes it, and
desk_message, the reason a speed was not found ("" otherwise). Without
desk=True, net_rate and age must be left as they are (ValueError).

outcome is one of "result", "yield-unattainable", "unable-to-solve",
"irr-exceeds-limit", "arithmetic-failure", "refused", "invalid". Terms are a
matter of the loan, not of the call: a value the entry field cannot hold gives
outcome "invalid" (message "column rate: more decimals than the field holds"),
terms the entry checks refuse give "refused" with the check's reason; neither
raises.

Raises TypeError for an argument that is not an int, float or str (None, a
bool, a list) and ValueError for a NaN or an infinite float.)";

constexpr const char* yearEndBalancesDoc = R"(The year-end balances of a loan run off at `speed` percent a year.

The terms are read as analyse() reads them and must pass its checks; speed is
an annual prepayment rate from 0 to 100. Returns a list of {"year", "balance"},
one per whole year until the loan is paid off. Raises ValueError for terms that
cannot be read or are refused, or a speed out of range; TypeError for a wrong type.)";

}  // namespace

void bindLoan(py::module_& module) {
    module.def("analyse", &analyse, analyseDoc, py::arg("principal"), py::arg("rate"), py::arg("months"),
               py::arg("yield_"), py::arg("price"), py::arg("net_rate") = py::none(), py::arg("age") = 0,
               py::arg("desk").noconvert() = false);
    module.def("year_end_balances", &yearEndBalances, yearEndBalancesDoc, py::arg("principal"), py::arg("rate"),
               py::arg("months"), py::arg("yield_"), py::arg("price"), py::arg("speed"));
}

}  // namespace zembranox::python

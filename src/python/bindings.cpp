// The extension module _zembranox: takes the arguments as python_values reads
// them, calls the C++ and turns the figures back into Python objects. A call
// of one loan takes microseconds and keeps the interpreter lock: giving it up
// would cost a switch interval to get it back whenever another thread is
// busy. A frame or a large table gives it up, a frame looking for Ctrl+C as
// it goes. The pandas side lives in zembranox/__init__.py.
#include "records/desk_columns.hpp"
#include "records/figure_table.hpp"
#include "records/fixed_text.hpp"
#include "records/loan_figures.hpp"
#include "records/table_defaults.hpp"
#include "records/term_text.hpp"
#include "engine/arithmetic_failure.hpp"
#include "engine/desk.hpp"
#include "engine/year_table.hpp"
#include "python/desk_frame.hpp"
#include "python/desk_requests.hpp"
#include "python/frame_analysis.hpp"
#include "python/python_values.hpp"
#include "python/term_cells.hpp"
#include "prepay_defaults_bindings.hpp"
#include "standard_bindings.hpp"
#include "version/version.hpp"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

py::tuple termArguments(py::handle principal, py::handle rate, py::handle months, py::handle yield, py::handle price) {
    return py::make_tuple(principal, rate, months, yield, price);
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

template <typename Number>
std::span<Number> spanOf(py::array_t<Number>& array) {
    return {array.mutable_data(), static_cast<std::size_t>(array.size())};
}

// The rows with something to say, and what: most rows have nothing, and
// those that do mostly say one of a few sentences, each made into a str once.
void addMessages(py::dict& out, const std::string& key, const std::vector<std::string>& messages) {
    std::vector<std::int64_t> rows;
    py::list texts;
    std::unordered_map<std::string_view, py::str> made;
    auto since = std::chrono::steady_clock::now();
    for (std::size_t row = 0; row < messages.size(); ++row) {
        if (messages[row].empty()) continue;
        if (rows.size() % 1024 == 0) letOthersRun(since);
        rows.push_back(static_cast<std::int64_t>(row));
        auto [text, isNew] = made.try_emplace(messages[row]);
        if (isNew) text->second = py::str(messages[row]);
        texts.append(text->second);
    }
    out[py::str(key + "_rows")] = py::array_t<std::int64_t>(static_cast<py::ssize_t>(rows.size()), rows.data());
    out[py::str(key + "s")] = texts;
}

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
// the Python error set, when the work is to stop.
KeepGoing pythonPoll(const py::object& progress) {
    return [&progress](std::size_t rowsDone) {
        const py::gil_scoped_acquire locked;
        if (PyErr_CheckSignals() != 0) return false;
        if (progress.is_none()) return true;
        try {
            progress(rowsDone);
        } catch (py::error_already_set& error) {
            error.restore();
            return false;
        }
        return true;
    };
}

// An array for each figure of the rules, by its name; a sentence's texts are
// kept until the work is done and then handed over as the rows that have one.
struct FrameArrays {
    FrameArrays(std::size_t rows, bool desk) {
        results.desk = desk;
        const std::span<const records::FigureRule> rules = records::figureRules(desk);
        texts.reserve(rules.size());
        for (const records::FigureRule& rule : rules) {
            FigureColumn& column = results.columns.emplace_back();
            const auto size = static_cast<py::ssize_t>(rows);
            switch (rule.type) {
            case records::FigureType::number:
            case records::FigureType::count: {
                py::array_t<double> numbers(size);
                column.numbers = spanOf(numbers);
                arrays[py::str(std::string(rule.name))] = numbers;
                break;
            }
            case records::FigureType::outcome: {
                py::array_t<std::uint8_t> outcomes(size);
                column.outcomes = spanOf(outcomes);
                arrays[py::str(std::string(rule.name))] = outcomes;
                break;
            }
            case records::FigureType::sentence: column.texts = &texts.emplace_back(rows); break;
            }
        }
    }

    py::dict done() {
        const std::span<const records::FigureRule> rules = records::figureRules(results.desk);
        for (std::size_t i = 0; i < rules.size(); ++i) {
            if (results.columns[i].texts) addMessages(arrays, std::string(rules[i].name), *results.columns[i].texts);
        }
        {
            // Some hundred thousand texts to free: no need of the lock for that.
            const py::gil_scoped_release unlocked;
            std::vector<std::vector<std::string>>().swap(texts);
        }
        return arrays;
    }

    // A bool a row: whether rounding changed some value of it.
    void addRounded(std::size_t rows) {
        py::array_t<bool> rounded(static_cast<py::ssize_t>(rows));
        results.rounded = {reinterpret_cast<std::uint8_t*>(rounded.mutable_data()), rows};
        arrays["rounded"] = rounded;
    }

    FrameResults results;
    std::vector<std::vector<std::string>> texts;
    py::dict arrays;
};

py::dict analyseColumns(const py::tuple& columns, int jobs, const py::object& deskInputs, bool roundDecimals,
                        const py::object& progress) {
    if (jobs < 0) throw py::value_error("jobs must be at least 1");
    // Without the desk, its columns are not read.
    LoanColumns loans(columns, deskInputs.is_none() ? py::make_tuple(py::none(), py::none()) : deskInputs.cast<py::tuple>());
    loans.frame.roundDecimals = roundDecimals;
    FrameArrays arrays(loans.frame.rows, !deskInputs.is_none());
    if (roundDecimals) arrays.addRounded(loans.frame.rows);
    const KeepGoing poll = pythonPoll(progress);
    bool finished = false;
    {
        py::gil_scoped_release unlocked;
        finished = analyseFrame(loans.frame, arrays.results, jobs, poll);
    }
    if (!finished) throw py::error_already_set();
    return arrays.done();
}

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

// The desk functions read the terms as analyse does and leave their checks
// to the engine, whose desk takes any loan it can compute: a life under 60
// months, a price on either side of the balance.
engine::DeskTerms deskArguments(py::handle principal, py::handle rate, py::handle months, py::handle yield,
                                py::handle price, py::handle netRate, py::handle age) {
    const py::tuple terms = termArguments(principal, rate, months, yield, price);
    return deskTermsOf(readDeskArguments(terms, netRate, age));
}

py::object yieldOrNone(const engine::YieldAtPrice& found) {
    return found.found ? py::object(py::float_(found.yield)) : py::object(py::none());
}

py::dict deskFiguresCall(py::handle principal, py::handle rate, py::handle months, py::handle yield, py::handle price,
                         py::handle speed, py::handle model, py::handle netRate, py::handle age, py::handle atYield) {
    const engine::DeskTerms terms = deskArguments(principal, rate, months, yield, price, netRate, age);
    const engine::Speed at{conventionOf(model), numberOf(speed, "speed")};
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
    out["verdict"] = std::string(impliedSpeedEndName(speed.end));
    out["message"] = std::string(engine::impliedSpeedMessage(speed));
    return out;
}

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
    const engine::SpeedConvention convention = conventionOf(model);
    const std::vector<double> speedNumbers =
        speedValues.is_none() ? records::defaultTableSpeeds(convention) : numbersOf(speedValues, "speeds");
    std::vector<engine::Speed> speeds;
    for (const double value : speedNumbers) speeds.push_back({convention, value});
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

// The names of a table's figures, in the order of their columns.
py::list figureNames(std::span<const records::FigureRule> rules) {
    py::list names;
    for (const records::FigureRule& rule : rules) names.append(py::str(std::string(rule.name)));
    return names;
}

// What each figure of the frames is: "number", "count", "outcome" or "sentence".
py::dict figureKinds() {
    py::dict kinds;
    for (const auto rules : {records::figureRules(false), records::figureRules(true)}) {
        for (const records::FigureRule& rule : rules) {
            constexpr const char* names[] = {"number", "count", "outcome", "sentence"};
            kinds[py::str(std::string(rule.name))] = names[static_cast<std::size_t>(rule.type)];
        }
    }
    return kinds;
}

py::list termNames() {
    py::list names;
    for (engine::Term term : engine::allTerms) names.append(py::str(std::string(records::termColumn(term))));
    return names;
}

py::list deskInputNames() {
    py::list names;
    for (records::DeskInput input : {records::DeskInput::netRate, records::DeskInput::age}) {
        names.append(py::str(std::string(records::deskInputColumn(input))));
    }
    return names;
}

py::list outcomeNames() {
    py::list names;
    for (int outcome = 0; outcome <= static_cast<int>(records::Outcome::invalid); ++outcome) {
        names.append(py::str(std::string(records::outcomeName(static_cast<records::Outcome>(outcome)))));
    }
    return names;
}

// The verdicts of implied_speed_columns by code: the engine's, then a row it could not take.
py::list speedVerdicts() {
    py::list names;
    for (std::uint8_t end = 0; end < unanswered; ++end) {
        names.append(py::str(std::string(impliedSpeedEndName(static_cast<engine::ImpliedSpeedEnd>(end)))));
    }
    names.append(py::str("invalid"));
    return names;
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

constexpr const char* analyseColumnsDoc = R"(The loans of five columns analysed on `jobs` threads (0: one per core).

Used by zembranox.analyse_frame. Each column is a contiguous float64, float32,
int64 or object array. With round_decimals, each value is rounded half up to
its field's decimals, and `rounded` (bool) says where one was. Returns a dict of result arrays: payment,
yield_no_prepay, yield_two_payments, implied_prepay (float64, NaN where never
computed), outcome (uint8 codes into OUTCOMES), trials (float64, NaN where never analysed), and the rows
with a message (message_rows) with their messages. With `desk`, a tuple of the
net_rate and age columns (None for one the frame lacks), the desk columns too,
and desk_message_rows with their desk_messages. `progress`, when given, is
called now and then with the rows done so far.

Raises KeyboardInterrupt within a fraction of a second of Ctrl+C, the threads
stopped and the work given up, and whatever progress raises.)";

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

constexpr const char* priceYieldTableDoc = R"(The arrays of a price/yield table; zembranox.price_yield_table makes its frames.

speeds and prices None for the batch tool's defaults. Returns a dict: prices
and speeds as taken, yields (prices by speeds, NaN where
no yield was found), average_life and modified_duration (one per speed) and
decrement (years by speeds, the year-end balance as a percent of the principal).)";

}  // namespace
}  // namespace zembranox::python

PYBIND11_MODULE(_zembranox, module) {
    using namespace zembranox::python;
    module.doc() = "The ZEMBRANOX engine for one loan or a whole frame of loans; see the package zembranox.";
    module.def("analyse", &analyse, analyseDoc, py::arg("principal"), py::arg("rate"), py::arg("months"),
               py::arg("yield_"), py::arg("price"), py::arg("net_rate") = py::none(), py::arg("age") = 0,
               py::arg("desk").noconvert() = false);
    module.def("year_end_balances", &yearEndBalances, yearEndBalancesDoc, py::arg("principal"), py::arg("rate"),
               py::arg("months"), py::arg("yield_"), py::arg("price"), py::arg("speed"));
    module.def("analyse_columns", &analyseColumns, analyseColumnsDoc, py::arg("columns"), py::arg("jobs"),
               py::arg("desk") = py::none(), py::arg("round_decimals") = false, py::arg("progress") = py::none());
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
    module.def("price_yield_table", &priceYieldTableCall, priceYieldTableDoc, py::arg("principal"), py::arg("rate"),
               py::arg("months"), py::arg("yield_"), py::arg("price"), py::arg("speeds") = py::none(),
               py::arg("prices") = py::none(), py::arg("model") = "cpr", py::arg("net_rate") = py::none(),
               py::arg("age") = 0);
    bindStandard(module);
    bindPrepayDefaults(module);
    // An overflow in a desk figure is the loan's arithmetic, not the call's.
    py::register_exception_translator([](std::exception_ptr failure) {
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const zembranox::engine::ArithmeticFailure& error) {
            PyErr_SetString(PyExc_ArithmeticError, zembranox::records::arithmeticFailureMessage(error.calculation()).c_str());
        }
    });
    module.attr("__version__") = std::string(zembranox::version::release);
    module.attr("OUTCOMES") = outcomeNames();
    module.attr("TERM_COLUMNS") = termNames();
    module.attr("DESK_INPUT_COLUMNS") = deskInputNames();
    module.attr("RESULT_COLUMNS") = figureNames(zembranox::records::resultFigureRules);
    module.attr("DESK_COLUMNS") = figureNames(zembranox::records::deskFigureRules);
    module.attr("SPEED_VERDICTS") = speedVerdicts();
    module.attr("FIGURE_KINDS") = figureKinds();
}

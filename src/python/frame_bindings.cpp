// analyse_columns: the columns of a frame analysed by frame_analysis, looking
// for Ctrl+C and reporting progress as it goes.
#include "frame_bindings.hpp"

#include "column_calls.hpp"
#include "python/frame_analysis.hpp"
#include "records/figure_table.hpp"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace py = pybind11;

namespace zembranox::python {
namespace {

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

Raises KeyboardInterrupt within a fraction of a second of Ctrl+C (or of
request_stop, from any thread), the threads stopped and the work given up,
and whatever progress raises.)";

}  // namespace

void bindFrame(py::module_& module) {
    module.def("analyse_columns", &analyseColumns, analyseColumnsDoc, py::arg("columns"), py::arg("jobs"),
               py::arg("desk") = py::none(), py::arg("round_decimals") = false, py::arg("progress") = py::none());
    module.def("request_stop", &requestStop,
               "Stops every call on columns then in progress, in whatever thread, with KeyboardInterrupt: "
               "the package's SIGINT handler calls it, as only the main thread sees Ctrl+C.");
}

}  // namespace zembranox::python

// Each list is made from the table of records/ or of the engine that holds
// its names, so that the module and the batch tool spell them alike.
#include "constant_bindings.hpp"

#include "python/desk_frame.hpp"
#include "python/desk_requests.hpp"
#include "records/desk_columns.hpp"
#include "records/figure_table.hpp"
#include "records/loan_figures.hpp"
#include "records/term_text.hpp"
#include "version/version.hpp"

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace py = pybind11;

namespace zembranox::python {
namespace {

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
    for (const std::string_view name : engine::impliedSpeedEndNames) names.append(py::str(std::string(name)));
    names.append(py::str("invalid"));
    return names;
}

}  // namespace

void bindConstants(py::module_& module) {
    module.attr("__version__") = std::string(zembranox::version::release);
    module.attr("OUTCOMES") = outcomeNames();
    module.attr("TERM_COLUMNS") = termNames();
    module.attr("DESK_INPUT_COLUMNS") = deskInputNames();
    module.attr("RESULT_COLUMNS") = figureNames(zembranox::records::resultFigureRules);
    module.attr("DESK_COLUMNS") = figureNames(zembranox::records::deskFigureRules);
    module.attr("SPEED_VERDICTS") = speedVerdicts();
    module.attr("FIGURE_KINDS") = figureKinds();
}

}  // namespace zembranox::python

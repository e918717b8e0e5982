#include "deal_bindings.hpp"

#include "deal_files/deal_answers.hpp"

#include <pybind11/stl.h>

#include <map>
#include <string>
#include <vector>

namespace zembranox::python {

namespace py = pybind11;

namespace {

constexpr const char* dealRowsDoc = R"(One deal answered at the speeds asked.

deal is the deal file's JSON text; answer is "flows", "summary" or
"decrement"; speeds a list of speed texts; prices and yields map tranche names
to a clean price per 100 or a bond-equivalent yield (for a summary). Returns
a dict: "columns" (the names), "decimals", and "texts" and "values", a list
per column. Raises ValueError with the reason for a deal or a question that
is refused.)";

deal_files::DealAnswerKind answerNamed(const std::string& name) {
    if (name == "flows") return deal_files::DealAnswerKind::flows;
    if (name == "summary") return deal_files::DealAnswerKind::summary;
    if (name == "decrement") return deal_files::DealAnswerKind::decrement;
    throw py::value_error("no such answer: " + name);
}

py::dict dealRows(const std::string& deal, const std::string& answer, const std::vector<std::string>& speeds,
                  const std::map<std::string, double>& prices, const std::map<std::string, double>& yields) {
    deal_files::DealQuestion question{answerNamed(answer), speeds, {}};
    for (const auto& [tranche, price] : prices) question.quotes.push_back({tranche, {engine::QuoteKind::price, price}});
    for (const auto& [tranche, y] : yields) {
        question.quotes.push_back({tranche, {engine::QuoteKind::bondEquivalentYield, y}});
    }
    deal_files::DealAnswer a;
    {
        py::gil_scoped_release unlocked;
        a = deal_files::answerDeal(deal, question);
    }
    if (!a.problem.empty()) throw py::value_error(a.problem);
    std::vector<std::string> names;
    std::vector<int> decimals;
    std::vector<std::vector<std::string>> texts(a.columns.size());
    std::vector<std::vector<double>> values(a.columns.size());
    for (std::size_t c = 0; c < a.columns.size(); ++c) {
        names.push_back(a.columns[c].name);
        decimals.push_back(a.columns[c].decimals);
        for (const auto& row : a.rows) {
            texts[c].push_back(row[c].text);
            values[c].push_back(row[c].value);
        }
    }
    py::dict out;
    out["columns"] = names;
    out["decimals"] = decimals;
    out["texts"] = texts;
    out["values"] = values;
    return out;
}

}  // namespace

void bindDeal(py::module_& module) {
    module.def("deal_rows", &dealRows, dealRowsDoc, py::arg("deal"), py::arg("answer"), py::arg("speeds"),
               py::arg("prices"), py::arg("yields"));
}

}  // namespace zembranox::python

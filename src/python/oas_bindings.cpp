#include "oas_bindings.hpp"

#include "column_calls.hpp"
#include "row_answers.hpp"

#include "rates/hull_white_calibration.hpp"
#include "records/oas_request.hpp"

#include <pybind11/stl.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace zembranox::python {

namespace py = pybind11;

namespace {
using Quote = std::tuple<int, int, double>;  // expiry months, tenor months, volatility

rates::VolatilityKind kindNamed(const std::string& kind) {
    if (kind == "normal") return rates::VolatilityKind::normal;
    if (kind == "lognormal" || kind == "black") return rates::VolatilityKind::lognormal;
    throw py::value_error("kind: \"normal\" or \"lognormal\", not " + kind);
}

std::tuple<double, double, double> calibrate(const rates::Curve& curve, const std::vector<Quote>& quotes,
                                             const std::string& kind, std::optional<double> a) {
    std::vector<rates::SwaptionQuote> q;
    for (const auto& [expiry, tenor, volatility] : quotes) q.push_back({expiry, tenor, volatility});
    const rates::VolatilityKind k = kindNamed(kind);
    py::gil_scoped_release unlocked;
    const rates::HullWhiteFit fit = rates::calibrateHullWhite(curve, q, k, a);
    return {fit.meanReversion, fit.sigma, fit.rootMeanSquareError};
}

// The refinancing model's parameters from the dict zembranox.rates.RefinanceModel keeps.
engine::RefinanceParameters refinanceOf(const py::dict& p) {
    engine::RefinanceParameters r;
    r.turnoverCpr = p["turnover"].cast<double>();
    r.rampMonths = p["ramp"].cast<int>();
    const auto season = p["season"].cast<std::vector<double>>();
    if (season.size() != 12) throw py::value_error("season: twelve multiples, January first");
    std::copy(season.begin(), season.end(), r.season.begin());
    r.refinanceCeiling = p["ceiling"].cast<double>();
    r.midpoint = p["midpoint"].cast<double>();
    r.slope = p["slope"].cast<double>();
    r.burnoutFloor = p["burnout_floor"].cast<double>();
    if (const std::string_view problem = engine::refinanceParametersProblem(r); !problem.empty()) {
        throw py::value_error(std::string(problem));
    }
    return r;
}

py::dict oasRows(const std::string& computationName, const TextColumns& columns, const rates::Curve& curve, double a,
                 double sigma, int paths, std::uint64_t seed, double mortgageTenor, double mortgageSpread,
                 std::optional<py::dict> refinance, double shiftBp, std::vector<double> keyRates, int jobs,
                 const py::object& progress) {
    if (computationName != "oas" && computationName != "price") {
        throw py::value_error("no such computation: " + computationName);
    }
    const auto computation =
        computationName == "oas" ? records::OasComputation::oas : records::OasComputation::priceAtOas;
    records::OasSetup setup;
    setup.scenarios = std::make_shared<const rates::RateScenarios>(rates::HullWhite(curve, a, sigma), paths, seed,
                                                                   rates::MortgageRateRule{mortgageTenor, mortgageSpread});
    if (refinance) setup.refinance = refinanceOf(*refinance);
    setup.options = {shiftBp, std::move(keyRates)};
    if (const std::string_view problem = rates::oasOptionsProblem(setup.options); !problem.empty()) {
        throw py::value_error(std::string(problem));
    }
    const records::OasColumns outputs(computation, setup);
    // Ctrl+C and the progress are looked for while the threads price, a pool taken at a time.
    const KeepGoing poll = pythonPoll(progress);
    return answerBook(
        columns, outputs.columns(),
        [&](const std::vector<std::vector<records::PoolField>>& rows)
            -> std::optional<std::vector<records::PoolAnswer>> {
            std::vector<records::PoolAnswer> answers(rows.size());
            const bool finished = forEachRow(
                rows.size(), jobs,
                [&](std::size_t i, engine::Schedule&) { answers[i] = records::computeOas(computation, rows[i], setup); },
                poll, 1);
            if (!finished) return std::nullopt;
            return answers;
        },
        false);
}
}  // namespace

void bindOas(py::module_& module) {
    module.def("calibrate_hull_white", &calibrate,
               "Hull-White's (a, sigma, rms error) fitted by QuantLib to (expiry months, tenor months, volatility) "
               "quotes of at-the-money swaptions; a held when given.",
               py::arg("curve"), py::arg("quotes"), py::arg("kind"), py::arg("a") = py::none());
    module.def("oas_rows", &oasRows,
               "Pool rows against Hull-White rate paths: computation \"oas\" or \"price\", on `jobs` threads.",
               py::arg("computation"), py::arg("columns"), py::arg("curve"), py::arg("a"), py::arg("sigma"),
               py::arg("paths"), py::arg("seed"), py::arg("mortgage_tenor"), py::arg("mortgage_spread"),
               py::arg("refinance"), py::arg("shift_bp"), py::arg("key_rates"), py::arg("jobs"), py::arg("progress"));
}

}  // namespace zembranox::python

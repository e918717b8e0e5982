#include "oas_bindings.hpp"

#include "column_calls.hpp"
#include "row_answers.hpp"

#include "deal_files/deal_reader.hpp"
#include "engine/conventions/speed_text.hpp"
#include "rates/hull_white_calibration.hpp"
#include "rates/tranche_oas.hpp"
#include "records/oas_request.hpp"

#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <sstream>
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
// A security's figures by name: its OAS and the rest, or its price at an OAS.
std::vector<std::pair<std::string, double>> securityFigures(const rates::OasSecurity& security,
                                                           const std::string& computation, double value,
                                                           const rates::RateScenarios& scenarios,
                                                           const rates::OasOptions& options) {
    if (computation == "price") {
        const rates::OasPrice p = rates::priceAtSecurityOas(security, value, scenarios);
        return {{"price", p.price}, {"accrued", p.accrued}, {"std_error", p.stdError}};
    }
    const rates::OasFigures f = rates::securityOas(security, value, scenarios, options);
    std::vector<std::pair<std::string, double>> figures{
        {"oas", f.oas}, {"z_spread", f.zSpread}, {"option_cost", f.optionCost},
        {"effective_duration", f.effectiveDuration}, {"effective_convexity", f.effectiveConvexity},
        {"std_error", f.stdError}};
    for (std::size_t j = 0; j < options.keyRateTenors.size(); ++j) {
        std::ostringstream name;
        name << "key_rate_" << options.keyRateTenors[j];
        figures.emplace_back(name.str(), f.keyRateDurations[j]);
    }
    return figures;
}

// One tranche of a deal file against the model's paths: its figures by name.
py::dict trancheOas(const std::string& dealJson, const std::string& tranche, const std::string& computation,
                    double value, const rates::Curve& curve, double a, double sigma, int paths, std::uint64_t seed,
                    double mortgageTenor, double mortgageSpread, std::optional<py::dict> refinance,
                    const std::string& speed, double shiftBp, std::vector<double> keyRates) {
    const deal_files::DealReading reading = deal_files::readDeal(dealJson);
    if (!reading.problem.empty()) throw py::value_error(reading.problem);
    if (!reading.settlement) throw py::value_error("collateral: settle and delay are needed to price a tranche");
    std::unique_ptr<engine::PrepaymentModel> prepayment;
    if (refinance) {
        prepayment = std::make_unique<engine::RefinanceModel>(refinanceOf(*refinance));
    } else {
        const auto read = engine::readSpeed(speed);
        if (!read.value) throw py::value_error("speed: " + std::string(read.problem));
        prepayment = engine::speedModel(*read.value);
    }
    const rates::RateScenarios scenarios(rates::HullWhite(curve, a, sigma), paths, seed,
                                         {mortgageTenor, mortgageSpread});
    std::vector<std::pair<std::string, double>> figures;
    {
        py::gil_scoped_release unlocked;
        const engine::DealWaterfall waterfall(*reading.deal);
        const rates::TrancheCashFlows flows(waterfall, tranche, *prepayment);
        figures = securityFigures(flows.security(*reading.settlement), computation, value, scenarios,
                                 {shiftBp, std::move(keyRates)});
    }
    py::dict out;
    for (const auto& [name, figure] : figures) out[py::str(name)] = figure;
    return out;
}
}  // namespace

void bindOas(py::module_& module) {
    module.def("tranche_oas", &trancheOas,
               "A tranche of a deal file against Hull-White rate paths: computation \"oas\" (at a clean price) or "
               "\"price\" (at an OAS).",
               py::arg("deal"), py::arg("tranche"), py::arg("computation"), py::arg("value"), py::arg("curve"),
               py::arg("a"), py::arg("sigma"), py::arg("paths"), py::arg("seed"), py::arg("mortgage_tenor"),
               py::arg("mortgage_spread"), py::arg("refinance"), py::arg("speed"), py::arg("shift_bp"),
               py::arg("key_rates"));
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

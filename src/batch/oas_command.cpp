// oas: each pool's option-adjusted spread at its price on the rate paths of
// a Hull-White model fitted to the curve file, the borrowers refinancing by
// each path's mortgage rates (or prepaying at the row's speed): the row's
// own columns, then its figures by name, then the message. Every row is
// priced on the same paths, drawn once from --paths and --seed, so the
// figures are the same to the bit whatever --jobs.
#include "batch/commands.hpp"
#include "batch/pool_answer_command.hpp"
#include "batch/number_list.hpp"
#include "engine/text/plain_text.hpp"
#include "rates/compounding.hpp"
#include "rates/curve_file.hpp"
#include "records/oas_request.hpp"

#include <charconv>
#include <functional>
#include <stdexcept>

namespace zembranox::batch {

namespace {
using records::OasComputation;

// The columns an OAS reads: the row's speed only where the borrowers prepay at it.
std::vector<std::string_view> inputsOf(const records::OasSetup& setup) {
    std::vector<std::string_view> inputs;
    for (const std::string_view name : records::oasInputNames(OasComputation::oas)) {
        if (name != "speed" || !setup.refinance) inputs.push_back(name);
    }
    return inputs;
}

class OasCommand final : public PoolAnswerCommand {
public:
    OasCommand(records::OasSetup setup, std::unique_ptr<records::OasColumns> written)
        : PoolAnswerCommand(inputsOf(setup), written->columns(), false, false), setup_(std::move(setup)),
          written_(std::move(written)) {}

    // A pool's paths take tens of milliseconds: chunks small enough to
    // stream, each thread a row at a time.
    std::size_t rowsPerChunk() const override { return 256; }
    std::size_t rowsPerTake() const override { return 1; }

private:
    records::PoolAnswer answer(std::span<const records::PoolField> fields) const override {
        return records::computeOas(OasComputation::oas, fields, setup_);
    }

    records::OasSetup setup_;
    std::unique_ptr<records::OasColumns> written_;  // the key rates' names live here
};

// A number of an option, or why not.
std::string readNumber(std::string_view option, std::string_view text, double& value) {
    const auto x = engine::decimalNumber(engine::trimmed(text));
    if (!x) return "--" + std::string(option) + " takes a number, not '" + std::string(text) + "'";
    value = *x;
    return {};
}

std::string readWhole(std::string_view option, std::string_view text, long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return "--" + std::string(option) + " takes a whole number, not '" + std::string(text) + "'";
    }
    return {};
}

// --refinance's NAME=VALUE pairs, each a parameter of the refinancing model.
std::string readRefinance(std::string_view text, engine::RefinanceParameters& p) {
    const std::pair<std::string_view, double*> names[] = {
        {"turnover", &p.turnoverCpr}, {"ceiling", &p.refinanceCeiling}, {"midpoint", &p.midpoint},
        {"slope", &p.slope},          {"burnout_floor", &p.burnoutFloor}};
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        const std::string_view name = engine::trimmed(pair.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        double number = 0.0;
        if (const std::string error = readNumber("refinance " + std::string(name), value, number); !error.empty()) {
            return error;
        }
        if (name == "ramp") {
            p.rampMonths = static_cast<int>(number);
            if (p.rampMonths != number) return "--refinance ramp takes a whole number of months";
            continue;
        }
        const auto found = std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return n.first == name; });
        if (found == std::end(names)) {
            return "--refinance: no parameter '" + std::string(name) +
                   "' (turnover, ramp, ceiling, midpoint, slope, burnout_floor)";
        }
        *found->second = number;
    }
    return std::string(engine::refinanceParametersProblem(p));
}

class OasSetupOfLine final : public CommandSetup {
public:
    std::vector<OptionRow> options() override {
        const auto number = [](std::string_view name, double& value) {
            return OptionRow{name, 0, true, [name, &value](std::string_view text) { return readNumber(name, text, value); }};
        };
        const auto whole = [](std::string_view name, long long& value) {
            return OptionRow{name, 0, true, [name, &value](std::string_view text) { return readWhole(name, text, value); }};
        };
        return {{"curve", 0, true, [this](std::string_view text) { return set(curvePath_, text, "--curve needs a file"); }},
                {"curve-compounding", 0, true,
                 [this](std::string_view text) { return set(compounding_, text, "--curve-compounding needs a value"); }},
                number("mean-reversion", a_),
                number("sigma", sigma_),
                whole("paths", paths_),
                whole("seed", seed_),
                number("mortgage-spread", rule_.spread),
                number("mortgage-tenor", rule_.tenorYears),
                {"prepayment", 0, true, [this](std::string_view text) { return setPrepayment(text); }},
                {"refinance", 0, true, [this](std::string_view text) { return readRefinance(text, refinance_); }},
                number("shift-bp", options_.shiftBp),
                {"key-rates", 0, true, [this](std::string_view text) { return setKeyRates(text); }}};
    }

    std::string check(const CommonOptions& common) override {
        if (common.help || common.version) return {};
        if (curvePath_.empty()) return "--curve: a curve file is needed (columns tenor and par_yield or zero_rate)";
        const auto compounding = rates::readCompounding(compounding_);
        if (!compounding.value) return "--curve-compounding: " + std::string(compounding.problem);
        if (paths_ < 4 || paths_ > (1 << 20) || seed_ < 0) {
            return paths_ < 4 || paths_ > (1 << 20) ? std::string(rates::pathCountProblem(-1)) : "--seed must be 0 or more";
        }
        if (const std::string_view problem = rates::oasOptionsProblem(options_); !problem.empty()) {
            return std::string(problem);
        }
        try {
            const rates::Curve curve = rates::readCurveFile(curvePath_, *compounding.value);
            setup_.scenarios = std::make_shared<const rates::RateScenarios>(
                rates::HullWhite(curve, a_, sigma_), static_cast<int>(paths_), static_cast<std::uint64_t>(seed_), rule_);
        } catch (const std::invalid_argument& refused) {
            return refused.what();
        }
        if (useRefinance_) setup_.refinance = refinance_;
        setup_.options = options_;
        return {};
    }

    std::unique_ptr<Command> make(const CommonOptions&) override {
        auto written = std::make_unique<records::OasColumns>(OasComputation::oas, setup_);
        return std::make_unique<OasCommand>(setup_, std::move(written));
    }

private:
    static std::string set(std::string& to, std::string_view text, const char* empty) {
        to = std::string(text);
        return text.empty() ? std::string(empty) : std::string();
    }

    std::string setPrepayment(std::string_view text) {
        if (text != "refinance" && text != "speed") {
            return "--prepayment is refinance or speed, not '" + std::string(text) + "'";
        }
        useRefinance_ = text == "refinance";
        return {};
    }

    std::string setKeyRates(std::string_view text) {
        const NumberList list = readNumberList(text);
        if (!list.error.empty()) return "--key-rates: " + list.error;
        options_.keyRateTenors = list.values;
        return {};
    }

    std::string curvePath_;
    std::string compounding_ = "2";
    double a_ = 0.03, sigma_ = 0.01;
    long long paths_ = 1024, seed_ = 1;
    rates::MortgageRateRule rule_;
    bool useRefinance_ = true;
    engine::RefinanceParameters refinance_;
    rates::OasOptions options_;
    records::OasSetup setup_;
};
}  // namespace

std::unique_ptr<CommandSetup> oasSetup(std::string_view) { return std::make_unique<OasSetupOfLine>(); }

}  // namespace zembranox::batch

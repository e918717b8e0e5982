// spread: each pool row against one yield curve, read once from its file
// before any row and shared, read-only, by every thread: its Z-spread and
// its spread to the curve at a price (or a yield), or with
// --price-at-spread its price and accrued interest at a Z-spread.
#include "batch/commands.hpp"
#include "batch/pool_answer_command.hpp"
#include "rates/curve_file.hpp"
#include "records/spread_request.hpp"
#include "records/utf8_text.hpp"

#include <optional>

namespace zembranox::batch {

namespace {
using records::SpreadComputation;

class SpreadCommand final : public PoolAnswerCommand {
public:
    SpreadCommand(SpreadComputation computation, rates::Curve curve, rates::Compounding compounding)
        : PoolAnswerCommand(records::spreadInputNames(computation), records::spreadOutputColumns(computation), false),
          computation_(computation), curve_(std::move(curve)), compounding_(compounding) {}

private:
    records::PoolAnswer answer(std::span<const records::PoolField> fields) const override {
        return records::computeSpread(computation_, fields, curve_, compounding_);
    }

    SpreadComputation computation_;
    const rates::Curve curve_;
    rates::Compounding compounding_;
};

// "--NAME: WHY" of a compounding the option cannot take.
std::string readCompoundingOption(std::string_view name, std::string_view value,
                                  std::optional<rates::Compounding>& into) {
    const engine::TextReading<rates::Compounding> read = rates::readCompounding(value);
    if (!read.value) return "--" + std::string(name) + ": " + std::string(read.problem) + ", not '" +
                            std::string(value) + "'";
    into = *read.value;
    return {};
}

class SpreadSetup final : public CommandSetup {
public:
    std::vector<OptionRow> options() override {
        return {
            {"curve", 0, true,
             [this](std::string_view value) {
                 curvePath_ = std::string(value);
                 return value.empty() ? std::string("--curve needs the curve file's name") : std::string();
             }},
            {"curve-compounding", 0, true,
             [this](std::string_view value) { return readCompoundingOption("curve-compounding", value, curveRates_); }},
            {"compounding", 0, true,
             [this](std::string_view value) { return readCompoundingOption("compounding", value, spreadIn_); }},
            {"price-at-spread", 0, false,
             [this](std::string_view) {
                 computation_ = SpreadComputation::priceAtSpread;
                 return std::string();
             }},
        };
    }

    // The curve is read here, whole, before any input is opened: a curve
    // that cannot be built is a usage error, and no row sees half of one.
    // Its message may quote the file's name, shown escaped as every name is.
    std::string check(const CommonOptions&) override {
        if (!curvePath_) return "--curve names the curve file, which spread needs";
        try {
            curve_.emplace(rates::readCurveFile(*curvePath_, curveRates_.value_or(rates::semiAnnual)));
        } catch (const rates::CurveError& error) {
            return records::shownOnTerminal(error.what());
        }
        return {};
    }

    std::unique_ptr<Command> make(const CommonOptions&) override {
        return std::make_unique<SpreadCommand>(computation_, *curve_, spreadIn_.value_or(curve_->compounding()));
    }

private:
    std::optional<std::string> curvePath_;
    std::optional<rates::Compounding> curveRates_, spreadIn_;
    SpreadComputation computation_ = SpreadComputation::spreads;
    std::optional<rates::Curve> curve_;
};
}  // namespace

std::unique_ptr<CommandSetup> spreadSetup(std::string_view) { return std::make_unique<SpreadSetup>(); }

}  // namespace zembranox::batch

#include "records/desk_columns.hpp"

#include "engine/desk/desk.hpp"
#include "engine/numerics/arithmetic_failure.hpp"
#include "engine/text/plain_text.hpp"
#include "records/figure_table.hpp"
#include "records/fixed_text.hpp"
#include "records/term_text.hpp"

namespace zembranox::records {

namespace {
constexpr std::string_view inputColumns[] = {"net_rate", "age"};

// The net rate's field is the stated rate's; the age's holds what the
// remaining life's does, three whole digits.
engine::Term fieldOf(DeskInput input) {
    return input == DeskInput::netRate ? engine::Term::statedRate : engine::Term::remainingMonths;
}

void show(DeskColumns& columns, Figure figure, double value) {
    columns.figures[static_cast<std::size_t>(figure) - static_cast<std::size_t>(Figure::averageLife)] =
        shownValue(value, ruleOf(figure).decimals);
}

void addMessage(std::string& message, std::string_view sentence) {
    if (sentence.empty() || message == sentence) return;
    if (!message.empty()) message += "; ";
    message += sentence;
}

void addFailure(std::string& message, const engine::ArithmeticFailure& failure) {
    addMessage(message, arithmeticFailureMessage(failure.calculation()));
}

// The program's own model at the implied annual prepayment.
void annualColumns(const engine::DeskTerms& terms, const engine::DeskPowers& powers, float impliedPrepay,
                   DeskColumns& columns) {
    const engine::DeskFigures figures =
        engine::deskFigures(terms, {engine::SpeedUnit::annual, static_cast<double>(impliedPrepay), {}}, powers);
    show(columns, Figure::averageLife, figures.averageLife);
    show(columns, Figure::modifiedDuration, figures.modifiedDuration);
    if (figures.yieldAtPrice.found) show(columns, Figure::bondEquivalentYield, figures.bondEquivalentYield);
}

// The standard monthly model: both implied speeds, and the life at the CPR.
void monthlyColumns(const engine::DeskTerms& terms, const engine::DeskPowers& powers, DeskColumns& columns) {
    const auto [cpr, psa] = engine::impliedSpeeds(terms, powers);
    if (cpr.end == engine::ImpliedSpeedEnd::found) {
        show(columns, Figure::impliedCpr, cpr.speed);
        // Only the life: the flows without a yield at the price paid.
        engine::DeskFlows flows;
        engine::buildDeskFlows(flows, terms, {cpr.unit, cpr.speed, {}});
        show(columns, Figure::averageLifeCpr, engine::averageLife(flows.flows));
    }
    if (psa.end == engine::ImpliedSpeedEnd::found) show(columns, Figure::impliedPsa, psa.speed);
    addMessage(columns.message, engine::impliedSpeedMessage(cpr));
    addMessage(columns.message, engine::impliedSpeedMessage(psa));
}
}  // namespace

std::string_view netRateProblem(const engine::LoanTerms& terms, const DeskInputs& inputs) {
    if (inputs.netRate && *inputs.netRate > terms.statedRate) return "above the stated rate, more than the loans pay";
    return {};
}

std::string_view deskInputColumn(DeskInput input) { return inputColumns[static_cast<std::size_t>(input)]; }

DeskInputReading readDeskInput(std::string_view text, DeskInput input) {
    if (engine::trimmed(text).empty()) return {};
    const TermReading reading = readTerm(text, fieldOf(input));
    if (!reading.ok()) return {std::nullopt, reading.error};
    return {reading.value, {}};
}

void setDeskInput(DeskInputs& inputs, DeskInput input, double value) {
    if (input == DeskInput::netRate) {
        inputs.netRate = static_cast<float>(value);
    } else {
        inputs.age = static_cast<int>(value);
    }
}

DeskColumns deskColumns(const engine::LoanTerms& terms, const LoanFigures& figures, const DeskInputs& inputs) {
    DeskColumns columns;
    if (figures.outcome == Outcome::refused || figures.outcome == Outcome::invalid) return columns;
    const engine::DeskTerms desk{terms, inputs.netRate, inputs.age};
    // The powers both models share, worked out once for the row.
    std::optional<engine::DeskPowers> powers;
    try {
        powers = engine::deskPowers(desk);
    } catch (const engine::ArithmeticFailure& failure) {
        addFailure(columns.message, failure);
        return columns;
    }
    // Each model on its own: an overflow in one leaves the other's figures.
    if (figures.impliedPrepay) {
        try {
            annualColumns(desk, *powers, *figures.impliedPrepay, columns);
        } catch (const engine::ArithmeticFailure& failure) {
            addFailure(columns.message, failure);
        }
    }
    try {
        monthlyColumns(desk, *powers, columns);
    } catch (const engine::ArithmeticFailure& failure) {
        addFailure(columns.message, failure);
    }
    return columns;
}

}  // namespace zembranox::records

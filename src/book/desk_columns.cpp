#include "book/desk_columns.hpp"

#include "book/term_text.hpp"
#include "engine/arithmetic_failure.hpp"
#include "engine/desk.hpp"

#include <charconv>
#include <cstdio>
#include <iterator>

namespace zembranox::book {

namespace {
constexpr std::string_view inputColumns[] = {"net_rate", "age"};

constexpr std::string_view figureColumns[] = {
    "average_life", "modified_duration", "bond_equivalent_yield", "implied_cpr", "implied_psa", "average_life_cpr",
};
static_assert(std::size(figureColumns) == deskFigureCount);

// The net rate's field is the stated rate's; the age's holds what the
// remaining life's does, three whole digits.
engine::Term fieldOf(DeskInput input) {
    return input == DeskInput::netRate ? engine::Term::statedRate : engine::Term::remainingMonths;
}

void show(DeskColumns& columns, DeskColumn column, double value) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*f", deskColumnDecimals(column), value);
    DeskFigure& figure = columns.figures[static_cast<std::size_t>(column)];
    figure.text.assign(text, static_cast<std::size_t>(length));
    double shown = 0.0;
    std::from_chars(text, text + length, shown);
    figure.value = shown;
}

void addMessage(std::string& message, std::string_view sentence) {
    if (sentence.empty() || message == sentence) return;
    if (!message.empty()) message += "; ";
    message += sentence;
}

void addFailure(std::string& message, const engine::ArithmeticFailure& failure) {
    addMessage(message, std::string("arithmetic failure: ") + failure.calculation());
}

// The program's own model at the implied annual prepayment.
void annualColumns(const engine::DeskTerms& terms, float impliedPrepay, DeskColumns& columns) {
    const engine::DeskFigures figures =
        engine::deskFigures(terms, {engine::SpeedConvention::annual, static_cast<double>(impliedPrepay)});
    show(columns, DeskColumn::averageLife, figures.averageLife);
    show(columns, DeskColumn::modifiedDuration, figures.modifiedDuration);
    if (figures.yieldAtPrice.found) show(columns, DeskColumn::bondEquivalentYield, figures.bondEquivalentYield);
}

// The standard monthly model: both implied speeds, and the life at the CPR.
void monthlyColumns(const engine::DeskTerms& terms, DeskColumns& columns) {
    const engine::ImpliedSpeed cpr = engine::impliedCpr(terms);
    const engine::ImpliedSpeed psa = engine::impliedPsa(terms);
    if (cpr.end == engine::ImpliedSpeedEnd::found) {
        show(columns, DeskColumn::impliedCpr, cpr.speed);
        show(columns, DeskColumn::averageLifeCpr, engine::deskFigures(terms, {cpr.convention, cpr.speed}).averageLife);
    }
    if (psa.end == engine::ImpliedSpeedEnd::found) show(columns, DeskColumn::impliedPsa, psa.speed);
    addMessage(columns.message, engine::impliedSpeedMessage(cpr));
    addMessage(columns.message, engine::impliedSpeedMessage(psa));
}
}  // namespace

std::string_view deskInputColumn(DeskInput input) { return inputColumns[static_cast<std::size_t>(input)]; }

DeskInputReading readDeskInput(std::string_view text, DeskInput input) {
    if (text.find_first_not_of(" \t") == std::string_view::npos) return {};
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

std::string_view deskColumnName(DeskColumn column) { return figureColumns[static_cast<std::size_t>(column)]; }

int deskColumnDecimals(DeskColumn column) { return column == DeskColumn::impliedPsa ? 1 : 2; }

DeskColumns deskColumns(const engine::LoanTerms& terms, const LoanFigures& figures, const DeskInputs& inputs) {
    DeskColumns columns;
    if (figures.outcome == Outcome::refused || figures.outcome == Outcome::invalid) return columns;
    const engine::DeskTerms desk{terms, inputs.netRate, inputs.age};
    // Each model on its own: an overflow in one leaves the other's figures.
    if (figures.impliedPrepay) {
        try {
            annualColumns(desk, *figures.impliedPrepay, columns);
        } catch (const engine::ArithmeticFailure& failure) {
            addFailure(columns.message, failure);
        }
    }
    try {
        monthlyColumns(desk, columns);
    } catch (const engine::ArithmeticFailure& failure) {
        addFailure(columns.message, failure);
    }
    return columns;
}

}  // namespace zembranox::book

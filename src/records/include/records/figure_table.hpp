#pragma once
// Every figure the tools write for a loan, in the order of their columns, and
// the rule each obeys: its name, how it is written, its decimals and which
// loans have it. The CSV and JSON writers, the Python dict and the Python
// frame all loop over these tables; none of them spells a figure.

#include "records/desk_columns.hpp"
#include "records/figure.hpp"
#include "records/loan_figures.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zembranox::records {

// A number with fixed decimals, a whole count, an outcome's name, a sentence.
enum class FigureType { number, count, outcome, sentence };

// Which loans have the figure: every loan (a text, perhaps empty); every loan
// that was analysed, refused and invalid ones not; or those whose analysis
// reached it (a payment without yields after a limit box, a speed only where
// one was found).
enum class Presence { everyLoan, analysed, whenComputed };

struct FigureRule {
    Figure figure;
    std::string_view name;
    FigureType type;
    int decimals;  // of a number
    Presence presence;
};

inline constexpr FigureRule resultFigureRules[] = {
    {Figure::payment, "payment", FigureType::number, 2, Presence::whenComputed},
    {Figure::yieldNoPrepay, "yield_no_prepay", FigureType::number, 2, Presence::whenComputed},
    {Figure::yieldTwoPayments, "yield_two_payments", FigureType::number, 2, Presence::whenComputed},
    {Figure::outcome, "outcome", FigureType::outcome, 0, Presence::everyLoan},
    {Figure::impliedPrepay, "implied_prepay", FigureType::number, 1, Presence::whenComputed},
    {Figure::trials, "trials", FigureType::count, 0, Presence::analysed},
    {Figure::message, "message", FigureType::sentence, 0, Presence::everyLoan},
};

// After the result's figures with the desk asked for, in the order of
// DeskColumns::figures and then its message.
inline constexpr FigureRule deskFigureRules[] = {
    {Figure::averageLife, "average_life", FigureType::number, 2, Presence::whenComputed},
    {Figure::modifiedDuration, "modified_duration", FigureType::number, 2, Presence::whenComputed},
    {Figure::bondEquivalentYield, "bond_equivalent_yield", FigureType::number, 2, Presence::whenComputed},
    {Figure::impliedCpr, "implied_cpr", FigureType::number, 2, Presence::whenComputed},
    {Figure::impliedPsa, "implied_psa", FigureType::number, 1, Presence::whenComputed},
    {Figure::averageLifeCpr, "average_life_cpr", FigureType::number, 2, Presence::whenComputed},
    {Figure::deskMessage, "desk_message", FigureType::sentence, 0, Presence::everyLoan},
};

// The rule of a figure, from whichever table holds it.
const FigureRule& ruleOf(Figure figure);

// The rules the tools write: the result's, then the desk's when asked for.
std::span<const FigureRule> figureRules(bool desk);

// One figure of one loan. A number or a count is empty where the loan does not
// have it, and otherwise the value its text reads back as; an outcome or a
// sentence is text. `desk` may be null when the desk was not asked for.
struct FigureValue {
    std::optional<double> number;
    std::string_view text;
};
FigureValue figureValue(const FigureRule& rule, const LoanFigures& figures, const DeskColumns* desk);

// As the CSV writes it: "873.70", "11", "result", a sentence; empty where the
// loan does not have it.
std::string figureText(const FigureRule& rule, const FigureValue& value);

}  // namespace zembranox::records

#include "records/figure_table.hpp"

#include "records/fixed_text.hpp"

#include <array>
#include <iterator>

namespace zembranox::records {

namespace {
// Both tables end to end, in the order the tools write them.
constexpr auto allRules = [] {
    std::array<FigureRule, std::size(resultFigureRules) + std::size(deskFigureRules)> rules{};
    std::size_t next = 0;
    for (const FigureRule& rule : resultFigureRules) rules[next++] = rule;
    for (const FigureRule& rule : deskFigureRules) rules[next++] = rule;
    return rules;
}();

constexpr bool inFigureOrder() {
    for (std::size_t i = 0; i < allRules.size(); ++i) {
        if (static_cast<std::size_t>(allRules[i].figure) != i) return false;
    }
    return true;
}
static_assert(inFigureOrder(), "each table lists its figures in the order of Figure");
static_assert(std::size(deskFigureRules) == deskFigureCount + 1);

std::optional<double> number(const std::optional<double>& value) { return value; }
std::optional<double> number(const std::optional<float>& value, int decimals) {
    if (!value) return std::nullopt;
    return shownValue(static_cast<double>(*value), decimals);
}

std::optional<double> resultNumber(const FigureRule& rule, const LoanFigures& figures) {
    switch (rule.figure) {
    case Figure::payment: return number(figures.payment);
    case Figure::yieldNoPrepay: return number(figures.yieldNoPrepay);
    case Figure::yieldTwoPayments: return number(figures.yieldTwoPayments);
    case Figure::impliedPrepay: return number(figures.impliedPrepay, rule.decimals);
    case Figure::trials: return static_cast<double>(figures.trials);
    default: break;
    }
    return std::nullopt;
}

std::size_t deskIndex(Figure figure) {
    return static_cast<std::size_t>(figure) - static_cast<std::size_t>(Figure::averageLife);
}
}  // namespace

const FigureRule& ruleOf(Figure figure) { return allRules[static_cast<std::size_t>(figure)]; }

std::span<const FigureRule> figureRules(bool desk) {
    return std::span<const FigureRule>(allRules).first(desk ? allRules.size() : std::size(resultFigureRules));
}

FigureValue figureValue(const FigureRule& rule, const LoanFigures& figures, const DeskColumns* desk) {
    if (rule.presence == Presence::analysed && !analysed(figures)) return {};
    switch (rule.figure) {
    case Figure::outcome: return {std::nullopt, outcomeName(figures.outcome)};
    case Figure::message: return {std::nullopt, figures.message};
    case Figure::deskMessage: return {std::nullopt, desk ? std::string_view(desk->message) : std::string_view()};
    default: break;
    }
    if (rule.figure >= Figure::averageLife) return {desk ? desk->figures[deskIndex(rule.figure)] : std::nullopt, {}};
    return {resultNumber(rule, figures), {}};
}

std::string figureText(const FigureRule& rule, const FigureValue& value) {
    switch (rule.type) {
    case FigureType::number: return value.number ? fixedText(*value.number, rule.decimals) : std::string();
    case FigureType::count: return value.number ? fixedText(*value.number, 0) : std::string();
    case FigureType::outcome:
    case FigureType::sentence: break;
    }
    return std::string(value.text);
}

}  // namespace zembranox::records

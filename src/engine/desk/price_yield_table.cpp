#include "engine/desk/price_yield_table.hpp"

#include "engine/desk/desk_flows.hpp"
#include "engine/desk/desk_measures.hpp"
#include "engine/numerics/arithmetic_failure.hpp"
#include "engine/text/refusal.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
void requirePrices(std::span<const double> pricePercents) {
    for (const double price : pricePercents) {
        if (!(std::isfinite(price) && price > 0.0)) refuse("price must be above 0 % of the balance");
    }
}

YieldAtPrice cellYield(const std::vector<double>& bought) {
    try {
        return anyYieldAtPrice(bought.data(), static_cast<int>(bought.size()));
    } catch (const ArithmeticFailure&) {
        return {};
    }
}

SpeedColumn columnFigures(const DeskFlows& desk, const DeskTerms& terms, const Speed& speed) {
    const double yield = terms.loan.requiredYield;
    const std::vector<double> discounts = monthlyYieldDiscounts(yield, desk.flows.count());
    SpeedColumn column{speed, averageLife(desk.flows), modifiedDuration(macaulayDuration(desk.flows, discounts), yield),
                       {}};
    const int years = desk.flows.count() / 12;
    column.decrement.reserve(static_cast<std::size_t>(years));
    for (int year = 1; year <= years; ++year) column.decrement.push_back(yearEndBalancePercent(desk, terms, year));
    return column;
}
}  // namespace

PriceYieldTable priceYieldTable(const DeskTerms& terms, std::span<const double> pricePercents,
                                std::span<const Speed> speeds) {
    refuse(deskTermsProblemExceptPrice(terms));
    requirePrices(pricePercents);
    for (const Speed& speed : speeds) refuse(speedProblem(speed));
    PriceYieldTable table;
    table.pricePercents.assign(pricePercents.begin(), pricePercents.end());
    table.columns.reserve(speeds.size());
    table.cells.resize(pricePercents.size() * speeds.size());
    DeskFlows desk;
    for (std::size_t column = 0; column < speeds.size(); ++column) {
        buildDeskFlows(desk, terms, speeds[column]);
        table.columns.push_back(columnFigures(desk, terms, speeds[column]));
        std::vector<double> bought = irrFlows(desk.flows, 0.0);
        for (std::size_t row = 0; row < pricePercents.size(); ++row) {
            bought[0] = -(pricePercents[row] / 100.0 * terms.loan.principalBalance);
            table.cells[row * speeds.size() + column] = cellYield(bought);
        }
    }
    return table;
}

}  // namespace zembranox::engine

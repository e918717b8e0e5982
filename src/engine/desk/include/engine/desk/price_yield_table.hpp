#pragma once
// A price/yield table for one pool: prices (percent of the principal balance)
// down the side, speeds across in any convention, the yield at each price and
// speed taken as the search takes a trial's; under it, for each speed, the
// average life, the modified duration at the required yield and the decrement
// table. Figures are double and unrounded but the yields (two decimals). A
// cell holds any yield its price has, below 0 or past the search's limits
// too; one whose rate of return cannot be found, or overflows, is not found,
// and the other cells stand. The table's vectors are its only allocation;
// each column's flows are built once.

#include "engine/annual/yield_at_price.hpp"
#include "engine/conventions/speed.hpp"
#include "engine/desk/desk_terms.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace zembranox::engine {

struct SpeedColumn {
    Speed speed;
    double averageLife = 0.0;       // years
    double modifiedDuration = 0.0;  // years, at the required yield
    // Year-end balance as a percent of the principal balance, years 1 to months / 12.
    std::vector<double> decrement;
};

struct PriceYieldTable {
    std::vector<double> pricePercents;  // the rows, as given
    std::vector<SpeedColumn> columns;   // the speeds, as given
    std::vector<YieldAtPrice> cells;    // row by row

    const YieldAtPrice& cell(std::size_t row, std::size_t column) const { return cells[row * columns.size() + column]; }
};

// The price paid is not read. std::invalid_argument for terms or a speed
// that deskTermsProblem or speedProblem refuse, or a price that is not above 0;
// empty lists give an empty table.
PriceYieldTable priceYieldTable(const DeskTerms& terms, std::span<const double> pricePercents,
                                std::span<const Speed> speeds);

}  // namespace zembranox::engine

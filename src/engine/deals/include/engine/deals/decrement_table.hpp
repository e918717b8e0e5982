#pragma once
// A deal's decrement table as prospectuses print it: each tranche's balance
// at each anniversary of the deal's start as a percent of its original, at
// each of a list of speeds, with its average life at each.

#include "engine/conventions/speed.hpp"
#include "engine/deals/deal_waterfall.hpp"

#include <span>
#include <string>
#include <vector>

namespace zembranox::engine {

struct DecrementTable {
    std::vector<std::string> tranches;  // each that holds a balance, in the deal's order (an IO its notional)
    int years = 0;                      // anniversaries 0 to this: the first at which every balance is gone
    // percent[t][s][y]: tranche t's balance after y years at speed s, percent of its original.
    std::vector<std::vector<std::vector<double>>> percent;
    std::vector<std::vector<double>> averageLife;  // [t][s], years, as trancheLife
};

// std::invalid_argument for a speed speedModel refuses.
DecrementTable decrementTable(const DealWaterfall& deal, std::span<const Speed> speeds);

// The percent as printed: whole, halves up; "*" above 0 and below 0.5.
std::string printedPercent(double percent);

}  // namespace zembranox::engine

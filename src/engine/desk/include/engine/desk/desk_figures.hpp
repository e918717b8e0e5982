#pragma once
// The figures a desk reads for one loan at one speed, in either model. All
// double; the yield at the price paid is the search's (two decimals), the
// others are unrounded for the caller to format.

#include "engine/annual/yield_at_price.hpp"
#include "engine/conventions/speed.hpp"
#include "engine/desk/desk_terms.hpp"

#include <vector>

namespace zembranox::engine {

// What every desk figure of one loan at its required yield shares: the
// discount of each month and the scheduled share repaid with each count of
// months left. A row that asks for several figures works them out once; the
// figures are those of the terms alone to the bit.
struct DeskPowers {
    std::vector<double> discounts;     // month k at k - 1, at the required yield widened from its single
    std::vector<double> repaidShares;  // [R], at the program's monthly rate of the stated rate
};

// std::invalid_argument for terms that deskTermsProblem refuses,
// engine::ArithmeticFailure when a power overflows.
DeskPowers deskPowers(const DeskTerms& terms);

struct DeskFigures {
    YieldAtPrice yieldAtPrice;         // at the price paid
    double bondEquivalentYield = 0.0;  // of the unrounded yield at the price paid, percent; 0 when none was found
    double price = 0.0;                // dollars, at the yield asked for
    double pricePercent = 0.0;         // the same price, percent of the principal balance
    double averageLife = 0.0;          // years
    double macaulayDuration = 0.0;     // years, at the yield asked for
    double modifiedDuration = 0.0;     // years, at the yield asked for
};

// Price and durations at `yieldPercent` (annual, compounded monthly; above
// -1200). std::invalid_argument for terms or a speed that deskTermsProblem or
// speedProblem refuse, engine::ArithmeticFailure when a figure overflows.
DeskFigures deskFigures(const DeskTerms& terms, const Speed& speed, double yieldPercent);
// The same at the required yield, widened from its single.
DeskFigures deskFigures(const DeskTerms& terms, const Speed& speed);
// The same from the loan's powers (deskPowers of the same terms).
DeskFigures deskFigures(const DeskTerms& terms, const Speed& speed, const DeskPowers& powers);

}  // namespace zembranox::engine

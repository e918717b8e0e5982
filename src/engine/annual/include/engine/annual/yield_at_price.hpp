#pragma once
// The yield of monthly flows bought at a price, taken exactly as the search
// takes a trial's: computeIrr from a tenth a year (a single, widened), the
// rate accepted from 8.4e-06 (a single, widened) to 1 a month, and the annual
// yield twelve times it in percent, rounded to two decimals, all in double.
// The search and the desk figures share it, so a desk yield at a trial rate is
// the trial's yield to the last digit.

namespace zembranox::engine {

struct YieldAtPrice {
    bool found = false;        // false: no rate of return, or one outside its limits
    double yield = 0.0;        // annual percent, two decimals; 0 when not found
    double monthlyRate = 0.0;  // the rate of return as found, unrounded; 0 when not found
    friend bool operator==(const YieldAtPrice&, const YieldAtPrice&) = default;
};

// irrFlows[0] is minus the price, irrFlows[k] the flow of month k; count is
// the number of entries read, months + 1.
YieldAtPrice yieldAtPrice(const double* irrFlows, int count);

// The same rate of return, taken wherever computeIrr finds one: a yield below
// 0 or past the search's limit is still the yield of that price.
YieldAtPrice anyYieldAtPrice(const double* irrFlows, int count);

}  // namespace zembranox::engine

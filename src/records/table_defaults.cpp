#include "records/table_defaults.hpp"

#include <cmath>

namespace zembranox::records {

std::vector<double> defaultTableSpeeds(engine::SpeedUnit model) {
    if (model == engine::SpeedUnit::psa) return {0, 100, 200, 300, 400, 500};
    return {0, 5, 10, 15, 20, 25, 30};
}

std::vector<double> defaultTablePrices(const engine::LoanTerms& terms) {
    const double own = std::round(terms.pricePaid / terms.principalBalance * 100.0 * 1000.0) / 1000.0;
    std::vector<double> prices;
    for (int step = -4; step <= 4; ++step) {
        if (own + step > 0.0) prices.push_back(own + step);
    }
    return prices;
}

}  // namespace zembranox::records

#include "engine/annual/price_percent.hpp"

#include <cmath>

namespace zembranox::engine {

double priceAsPercentOfBalance(const LoanTerms& terms) {
    return std::floor(terms.pricePaid / terms.principalBalance * 10000.0 + 0.5) / 100.0;
}

}  // namespace zembranox::engine

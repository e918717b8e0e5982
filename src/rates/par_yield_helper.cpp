#include "par_yield_helper.hpp"

#include <cmath>

namespace zembranox::rates {

ParYieldHelper::ParYieldHelper(double parYield, double tenor, int frequency, const QuantLib::Date& pillar)
    : QuantLib::RateHelper(parYield), tenor_(tenor), frequency_(frequency) {
    earliestDate_ = pillar;
    maturityDate_ = pillar;
    latestRelevantDate_ = pillar;
    pillarDate_ = pillar;
    latestDate_ = pillar;
}

QuantLib::Real ParYieldHelper::impliedQuote() const {
    return parYieldOf([this](double t) { return termStructure_->discount(t, true); }, tenor_, frequency_);
}

}  // namespace zembranox::rates

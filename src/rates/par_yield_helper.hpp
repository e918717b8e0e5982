#pragma once
// A par bond as QuantLib's bootstrap takes an instrument: issued at
// settlement, maturing at its tenor, paying its coupon `frequency` times a
// year back from maturity (a short first coupon for what is left), its
// quote the coupon that prices it at par. It reads the curve by time, never
// by date, so that its payments sit exactly on the curve's axis.

#include <ql/termstructures/yield/ratehelpers.hpp>

#include <cmath>

namespace zembranox::rates {

class ParYieldHelper final : public QuantLib::RateHelper {
public:
    // `pillar`: the date standing for the tenor on the curve's grid.
    ParYieldHelper(double parYield, double tenor, int frequency, const QuantLib::Date& pillar);
    QuantLib::Real impliedQuote() const override;

private:
    double tenor_;
    int frequency_;
};

// The par yield, as a fraction, that the discount factors of `discount` give.
template <class Discount>
double parYieldOf(const Discount& discount, double tenor, int frequency) {
    // Coupons at tenor - k / frequency, the earliest after settlement paying for the time since it.
    const double period = 1.0 / frequency;
    const int coupons = static_cast<int>(std::ceil(tenor * frequency - 1e-9));
    double annuity = 0.0;
    for (int k = 0; k < coupons; ++k) {
        const double paid = tenor - k * period;
        annuity += (k == coupons - 1 ? paid : period) * discount(paid);
    }
    return (1.0 - discount(tenor)) / annuity;
}

}  // namespace zembranox::rates

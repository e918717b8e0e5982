#pragma once
// What a flow paid some years after settlement is worth at settlement, per
// unit: the seam every price is taken through. A flat yield is one
// discount function, a curve another, a rate path with a spread a third.
// Times are years from settlement (30/360 for a pool's flows).

#include <span>

namespace zembranox::engine {

class DiscountFunction {
public:
    virtual ~DiscountFunction() = default;
    virtual double discount(double years) const = 0;
    // The discounts of flows a month apart, the first `firstYears` after
    // settlement, into `out` in order. A function may work them out faster
    // than one by one, never differently from its own rule.
    virtual void monthlyDiscounts(double firstYears, std::span<double> out) const;
};

// A flat bond-equivalent yield Y, percent: (1 + Y/200)^(-2t). Each year's
// first flow takes its discount afresh from its own time and the months
// after it carry it by the monthly factor, so no error piles up beyond a
// year's eleven products.
class FlatYield final : public DiscountFunction {
public:
    explicit FlatYield(double bondEquivalent);
    // The yield given by ln(1 + Y/200), the scale a search over yields runs on.
    static FlatYield ofLogGrowth(double logGrowth);
    double discount(double years) const override;
    void monthlyDiscounts(double firstYears, std::span<double> out) const override;

private:
    struct LogGrowth {
        double value;
    };
    explicit FlatYield(LogGrowth logGrowth) : log1_(logGrowth.value) {}
    double log1_;  // ln(1 + Y/200)
};

// A flat mortgage yield y, percent, compounded monthly: (1 + y/1200)^(-12t),
// each month's power taken afresh.
class FlatMortgageYield final : public DiscountFunction {
public:
    explicit FlatMortgageYield(double mortgageYield);
    double discount(double years) const override;
    void monthlyDiscounts(double firstYears, std::span<double> out) const override;

private:
    double monthly_;  // y / 1200
};

}  // namespace zembranox::engine

#pragma once
// A yield curve: what a unit paid some years after settlement is worth at
// settlement, built by QuantLib from par yields or zero rates at tenors in
// years. Its time axis is years from settlement; a date goes on it by its
// actual days from settlement over 365 (Actual/365 Fixed, curve_axis.hpp).
// Between its points the discount factors are interpolated log-linearly
// (the forward rate is flat from one tenor to the next) and beyond the last
// the last forward carries on. Rates are percent a year.
//
// Built once, a curve never changes: QuantLib builds it under one lock, and
// what pricing reads (its points' times and discount factors) is copied out
// of QuantLib's curve into an immutable object of its own, which any number
// of threads read at once. Copies share it.

#include "engine/pricing/discount_function.hpp"
#include "rates/compounding.hpp"

#include <memory>
#include <stdexcept>
#include <vector>

namespace zembranox::rates {

enum class CurveInput {
    parYields,  // of bonds issued at par at settlement, paying their coupon `frequency` times a year
    zeroRates,  // in their compounding
};

// What a curve is built from. Each tenor is placed on the nearest 1/360 of
// a year (every whole month, quarter and year exactly where it is); the
// instrument at a tenor is timed from there.
struct CurveQuotes {
    CurveInput input = CurveInput::parYields;
    std::vector<double> tenors;  // years, increasing, above 0, at most maxTenor
    std::vector<double> rates;   // percent
    // Par yields: compounded at their coupon frequency (1, 2, 4 or 12). Zero
    // rates: their own. The Z-spread is added in it unless told otherwise.
    Compounding compounding = semiAnnual;
};

inline constexpr double maxTenor = 100.0;

// How often a par bond may pay its coupon: once, twice, four or twelve times a year.
inline constexpr bool isParFrequency(int frequency) {
    return frequency == 1 || frequency == 2 || frequency == 4 || frequency == 12;
}

// A curve that cannot be built, and why, in a sentence: no curve is made of the rest.
class CurveError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Empty when the quotes can be bootstrapped (the bootstrap itself may still fail).
std::string quotesProblem(const CurveQuotes& quotes);

struct CurvePoints;

class Curve final : public engine::DiscountFunction {
public:
    // CurveError for quotes quotesProblem refuses or a bootstrap that fails.
    explicit Curve(const CurveQuotes& quotes);
    static Curve fromParYields(std::vector<double> tenors, std::vector<double> parYields, int frequency = 2);
    static Curve fromZeroRates(std::vector<double> tenors, std::vector<double> zeroRates,
                               Compounding compounding = semiAnnual);

    const CurveQuotes& quotes() const;
    Compounding compounding() const { return quotes().compounding; }

    // `years` from settlement, at or after it.
    double discount(double years) const override;
    double logDiscount(double years) const;
    // The rate at which a unit grows to 1/discount(years); at 0, over the
    // first 0.0001 of a year, as QuantLib takes it.
    double zeroRate(double years, Compounding compounding) const;
    // The rate from `from` to `to` (later), implied by their discount factors.
    double forwardRate(double from, double to, Compounding compounding) const;
    // The coupon of a bond issued at par at settlement, maturing at `tenor`,
    // paying `frequency` times a year (a short first coupon when the tenor
    // is no whole number of periods).
    double parYield(double tenor, int frequency) const;
    // The semi-annual par yields at the curve's tenors, linear in tenor
    // between them and flat beyond: the benchmark a spread to the curve is taken over.
    double benchmarkYield(double tenor) const;

    const CurvePoints& points() const { return *points_; }

private:
    std::shared_ptr<const CurvePoints> points_;
};

}  // namespace zembranox::rates

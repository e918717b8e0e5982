// A curve's figures from its own points: the log discount factor linear
// between them, as QuantLib's log-linear interpolation gives it, and the
// rates through QuantLib's InterestRate, which holds no state.
#include "rates/curve.hpp"

#include "curve_build.hpp"
#include "par_yield_helper.hpp"
#include "rates/curve_points.hpp"
#include "rates/quantlib_curve.hpp"

#include <ql/interestrate.hpp>
#include <ql/time/daycounters/actual365fixed.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zembranox::rates {

namespace {
namespace ql = QuantLib;

// The rate at which 1 grows to `growth` over `years`, percent.
double rateOf(double growth, double years, Compounding c) {
    return 100.0 * ql::InterestRate::impliedRate(growth, ql::Actual365Fixed(), quantLibCompounding(c.kind),
                                                 static_cast<ql::Frequency>(c.frequency), years)
                       .rate();
}
}  // namespace

Curve::Curve(const CurveQuotes& quotes) {
    auto points = std::make_shared<CurvePoints>(buildPoints(quotes));
    points_ = points;
    for (const double tenor : points->quotes.tenors) points->benchmarkYields.push_back(parYield(tenor, 2));
}

Curve Curve::fromParYields(std::vector<double> tenors, std::vector<double> parYields, int frequency) {
    return Curve({CurveInput::parYields, std::move(tenors), std::move(parYields),
                  {Compounding::Kind::compounded, frequency}});
}

Curve Curve::fromZeroRates(std::vector<double> tenors, std::vector<double> zeroRates, Compounding compounding) {
    return Curve({CurveInput::zeroRates, std::move(tenors), std::move(zeroRates), compounding});
}

const CurveQuotes& Curve::quotes() const { return points_->quotes; }

double Curve::logDiscount(double years) const {
    const CurvePoints& p = *points_;
    // The segment holding `years`; the first before the curve, the last beyond it.
    const auto above = std::upper_bound(p.times.begin() + 1, p.times.end() - 1, years);
    const auto i = static_cast<std::size_t>(above - p.times.begin() - 1);
    return p.logDiscounts[i] + (years - p.times[i]) * p.slopes[i];
}

double Curve::discount(double years) const { return std::exp(logDiscount(years)); }

double Curve::zeroRate(double years, Compounding compounding) const {
    if (!(years >= 0.0)) throw std::invalid_argument("a zero rate is read at a time at or after settlement");
    const double t = years == 0.0 ? 0.0001 : years;
    return rateOf(1.0 / discount(t), t, compounding);
}

double Curve::forwardRate(double from, double to, Compounding compounding) const {
    if (!(from >= 0.0 && to > from)) throw std::invalid_argument("a forward rate runs from a time at or after settlement to a later one");
    return rateOf(std::exp(logDiscount(from) - logDiscount(to)), to - from, compounding);
}

double Curve::parYield(double tenor, int frequency) const {
    if (!(tenor > 0.0)) throw std::invalid_argument("a par yield is read at a tenor above 0");
    if (!isParFrequency(frequency)) {
        throw std::invalid_argument("a par bond pays its coupon 1, 2, 4 or 12 times a year");
    }
    return 100.0 * parYieldOf([this](double t) { return discount(t); }, tenor, frequency);
}

double Curve::benchmarkYield(double tenor) const {
    const std::vector<double>& tenors = points_->quotes.tenors;
    const std::vector<double>& yields = points_->benchmarkYields;
    if (tenor <= tenors.front()) return yields.front();
    if (tenor >= tenors.back()) return yields.back();
    const auto i = static_cast<std::size_t>(std::upper_bound(tenors.begin(), tenors.end(), tenor) - tenors.begin() - 1);
    return yields[i] + (tenor - tenors[i]) * (yields[i + 1] - yields[i]) / (tenors[i + 1] - tenors[i]);
}

const QuantLibCurve& quantLibCurve(const Curve& curve) { return *curve.points().quantLib; }

}  // namespace zembranox::rates

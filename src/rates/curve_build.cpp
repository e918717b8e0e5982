// QuantLib builds the curve: par yields through its iterative bootstrap of
// par bonds, zero rates as its discount curve; both interpolate the discount
// factors log-linearly. Its points are then copied out, once, under the lock.
#include "curve_build.hpp"

#include "par_yield_helper.hpp"
#include "rates/quantlib_curve.hpp"

#include <ql/interestrate.hpp>
#include <ql/math/interpolations/loginterpolation.hpp>
#include <ql/termstructures/yield/discountcurve.hpp>
#include <ql/termstructures/yield/piecewiseyieldcurve.hpp>
#include <ql/time/daycounters/actual360.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace zembranox::rates {

namespace {
namespace ql = QuantLib;

constexpr int gridDays = 360;  // a day of QuantLib's grid is 1/360 of a year of the curve

// A tenor's day on the grid, counted from the epoch.
long gridDay(double tenor) { return std::lround(tenor * gridDays); }

std::string figure(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", x);
    return text;
}

ql::Date pillar(double tenor) { return epoch() + static_cast<ql::Date::serial_type>(gridDay(tenor)); }

using DiscountPoints = std::vector<std::pair<double, double>>;  // (time, discount factor), 0 first

// The bootstrapped curve's own times() and data() run the bootstrap first.
template <class DiscountCurve>
DiscountPoints pointsOf(const DiscountCurve& curve) {
    DiscountPoints points;
    for (std::size_t i = 0; i < curve.times().size(); ++i) points.emplace_back(curve.times()[i], curve.data()[i]);
    return points;
}

ql::ext::shared_ptr<ql::PiecewiseYieldCurve<ql::Discount, ql::LogLinear>> parCurve(const CurveQuotes& quotes,
                                                                                   std::size_t count) {
    std::vector<ql::ext::shared_ptr<ql::RateHelper>> helpers;
    for (std::size_t i = 0; i < count; ++i) {
        helpers.push_back(ql::ext::make_shared<ParYieldHelper>(quotes.rates[i] / 100.0, quotes.tenors[i],
                                                               quotes.compounding.frequency, pillar(quotes.tenors[i])));
    }
    auto curve = ql::ext::make_shared<ql::PiecewiseYieldCurve<ql::Discount, ql::LogLinear>>(epoch(), helpers,
                                                                                           ql::Actual360());
    curve->enableExtrapolation();
    return curve;
}

// The first tenor at which the bootstrap fails, `count` tenors in all failing.
double failingTenor(const CurveQuotes& quotes) {
    for (std::size_t count = 1; count < quotes.tenors.size(); ++count) {
        try {
            parCurve(quotes, count)->nodes();
        } catch (const std::exception&) {
            return quotes.tenors[count - 1];
        }
    }
    return quotes.tenors.back();
}

ql::ext::shared_ptr<ql::YieldTermStructure> bootstrapped(const CurveQuotes& quotes, DiscountPoints& points) {
    const auto curve = parCurve(quotes, quotes.tenors.size());
    try {
        points = pointsOf(*curve);
    } catch (const std::exception&) {
        throw CurveError("the bootstrap fails at tenor " + figure(failingTenor(quotes)) +
                         ": no discount factor there prices its par bond at par");
    }
    return curve;
}

ql::ext::shared_ptr<ql::YieldTermStructure> zeroCurve(const CurveQuotes& quotes, DiscountPoints& points) {
    std::vector<ql::Date> dates{epoch()};
    std::vector<ql::DiscountFactor> discounts{1.0};
    const Compounding c = quotes.compounding;
    for (std::size_t i = 0; i < quotes.tenors.size(); ++i) {
        const ql::InterestRate rate(quotes.rates[i] / 100.0, ql::Actual360(), quantLibCompounding(c.kind),
                                    static_cast<ql::Frequency>(c.frequency));
        const double discount = rate.discountFactor(quotes.tenors[i]);
        if (!(std::isfinite(discount) && discount > 0.0)) {
            throw CurveError("zero rate " + figure(quotes.rates[i]) + " at tenor " + figure(quotes.tenors[i]) +
                             ": no discount factor compounds to it");
        }
        dates.push_back(pillar(quotes.tenors[i]));
        discounts.push_back(discount);
    }
    auto curve = ql::ext::make_shared<ql::InterpolatedDiscountCurve<ql::LogLinear>>(dates, discounts, ql::Actual360());
    curve->enableExtrapolation();
    points = pointsOf(*curve);
    return curve;
}
}  // namespace

std::mutex& quantLibLock() {
    static std::mutex lock;
    return lock;
}

std::string quotesProblem(const CurveQuotes& quotes) {
    if (quotes.tenors.empty()) return "a curve needs at least one point";
    if (quotes.rates.size() != quotes.tenors.size()) return "a curve needs as many rates as tenors";
    if (const std::string_view problem = compoundingProblem(quotes.compounding); !problem.empty()) {
        return std::string(problem);
    }
    const Compounding c = quotes.compounding;
    if (quotes.input == CurveInput::parYields &&
        (c.kind != Compounding::Kind::compounded || !isParFrequency(c.frequency))) {
        return "par yields need a coupon frequency of 1, 2, 4 or 12 a year";
    }
    for (std::size_t i = 0; i < quotes.tenors.size(); ++i) {
        const double tenor = quotes.tenors[i];
        if (!std::isfinite(tenor)) return "a tenor is not a number";
        if (!std::isfinite(quotes.rates[i])) return "the rate at tenor " + figure(tenor) + " is not a number";
        if (!(tenor > 0.0 && tenor <= maxTenor)) return "tenor " + figure(tenor) + ": must be above 0 and at most 100 years";
        if (gridDay(tenor) < 1) return "tenor " + figure(tenor) + ": must be at least 1/360 of a year";
        if (i == 0) continue;
        const double before = quotes.tenors[i - 1];
        if (tenor == before) return "tenor " + figure(tenor) + " is repeated";
        if (tenor < before) return "tenors must increase: " + figure(tenor) + " follows " + figure(before);
        if (gridDay(tenor) == gridDay(before)) {
            return "tenors " + figure(before) + " and " + figure(tenor) + " fall on the same 1/360 of a year";
        }
    }
    return {};
}

CurvePoints buildPoints(const CurveQuotes& given) {
    if (const std::string problem = quotesProblem(given); !problem.empty()) throw CurveError(problem);
    CurvePoints built;
    built.quotes = given;
    for (double& tenor : built.quotes.tenors) tenor = static_cast<double>(gridDay(tenor)) / gridDays;
    DiscountPoints points;
    auto quantLib = std::make_shared<QuantLibCurve>();
    {
        const std::lock_guard<std::mutex> held(quantLibLock());
        quantLib->curve = built.quotes.input == CurveInput::parYields ? bootstrapped(built.quotes, points)
                                                                       : zeroCurve(built.quotes, points);
    }
    for (const auto& [time, discount] : points) {
        built.times.push_back(time);
        built.logDiscounts.push_back(std::log(discount));
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        built.slopes.push_back((built.logDiscounts[i + 1] - built.logDiscounts[i]) / (built.times[i + 1] - built.times[i]));
    }
    built.quantLib = std::move(quantLib);
    return built;
}

}  // namespace zembranox::rates

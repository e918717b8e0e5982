#include "rates/hull_white_calibration.hpp"

#include "rates/quantlib_curve.hpp"

#include <ql/currencies/america.hpp>
#include <ql/indexes/iborindex.hpp>
#include <ql/math/optimization/levenbergmarquardt.hpp>
#include <ql/models/shortrate/calibrationhelpers/swaptionhelper.hpp>
#include <ql/models/shortrate/onefactormodels/hullwhite.hpp>
#include <ql/pricingengines/swaption/jamshidianswaptionengine.hpp>
#include <ql/quotes/simplequote.hpp>
#include <ql/settings.hpp>
#include <ql/time/calendars/nullcalendar.hpp>
#include <ql/time/daycounters/actual360.hpp>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace zembranox::rates {

namespace {
namespace ql = QuantLib;

// QuantLib's evaluation date is global: the curve's epoch while a fit runs,
// what it was after.
class AtEpoch {
public:
    AtEpoch() : saved_(ql::Settings::instance().evaluationDate()) { ql::Settings::instance().evaluationDate() = epoch(); }
    ~AtEpoch() { ql::Settings::instance().evaluationDate() = saved_; }
    AtEpoch(const AtEpoch&) = delete;
    AtEpoch& operator=(const AtEpoch&) = delete;

private:
    ql::Date saved_;
};

ql::ext::shared_ptr<ql::BlackCalibrationHelper> helperOf(const ql::Handle<ql::YieldTermStructure>& curve,
                                                         const SwaptionQuote& q, VolatilityKind kind) {
    const auto index = ql::ext::make_shared<ql::IborIndex>("curve", ql::Period(6, ql::Months), 0, ql::USDCurrency(),
                                                          ql::NullCalendar(), ql::Unadjusted, false, ql::Actual360(),
                                                          curve);
    return ql::ext::make_shared<ql::SwaptionHelper>(
        ql::Period(q.expiryMonths, ql::Months), ql::Period(q.tenorMonths, ql::Months),
        ql::Handle<ql::Quote>(ql::ext::make_shared<ql::SimpleQuote>(q.volatility)), index, ql::Period(6, ql::Months),
        ql::Actual360(), ql::Actual360(), curve, ql::BlackCalibrationHelper::RelativePriceError, ql::Null<ql::Real>(),
        1.0, kind == VolatilityKind::normal ? ql::Normal : ql::ShiftedLognormal, 0.0);
}
}  // namespace

std::string_view swaptionQuotesProblem(std::span<const SwaptionQuote> quotes) {
    if (quotes.empty()) return "a fit needs at least one swaption quote";
    for (const SwaptionQuote& q : quotes) {
        if (q.expiryMonths < 1 || q.expiryMonths > 600) return "a swaption's expiry must be 1 to 600 months";
        if (q.tenorMonths < 6 || q.tenorMonths > 600 || q.tenorMonths % 6 != 0) {
            return "a swap's tenor must be 6 to 600 months, in sixes";
        }
        if (!(std::isfinite(q.volatility) && q.volatility > 0.0 && q.volatility <= 5.0)) {
            return "a swaption's volatility must be above 0 and at most 5 (a decimal a year)";
        }
    }
    return {};
}

HullWhiteFit calibrateHullWhite(const Curve& curve, std::span<const SwaptionQuote> quotes, VolatilityKind kind,
                                std::optional<double> fixedMeanReversion, HullWhiteFit start) {
    if (const std::string_view problem = swaptionQuotesProblem(quotes); !problem.empty()) {
        throw std::invalid_argument(std::string(problem));
    }
    const std::lock_guard<std::mutex> held(quantLibLock());
    const AtEpoch at;
    const ql::Handle<ql::YieldTermStructure> handle(quantLibCurve(curve).curve);
    const auto model = ql::ext::make_shared<ql::HullWhite>(handle, fixedMeanReversion.value_or(start.meanReversion),
                                                          start.sigma);
    const auto engine = ql::ext::make_shared<ql::JamshidianSwaptionEngine>(model);
    std::vector<ql::ext::shared_ptr<ql::CalibrationHelper>> helpers;
    for (const SwaptionQuote& q : quotes) {
        auto helper = helperOf(handle, q, kind);
        helper->setPricingEngine(engine);
        helpers.push_back(helper);
    }
    ql::LevenbergMarquardt method(1e-12, 1e-12, 1e-12);
    try {
        model->calibrate(helpers, method, ql::EndCriteria(1000, 100, 1e-12, 1e-12, 1e-12), ql::Constraint(), {},
                         {fixedMeanReversion.has_value(), false});
    } catch (const ql::Error& e) {
        throw std::invalid_argument(std::string("the swaption fit fails: ") + e.what());
    }
    HullWhiteFit fit{model->a(), model->sigma(), 0.0};
    double squares = 0.0;
    for (const auto& h : helpers) squares += std::pow(h->calibrationError(), 2);
    fit.rootMeanSquareError = std::sqrt(squares / static_cast<double>(helpers.size()));
    if (!hullWhiteProblem(fit.meanReversion, fit.sigma).empty()) {
        throw std::invalid_argument("the swaption fit gives no usable model: a " + std::to_string(fit.meanReversion) +
                                    ", sigma " + std::to_string(fit.sigma));
    }
    return fit;
}

double hullWhiteSwaptionVolatility(const Curve& curve, const SwaptionQuote& quote, VolatilityKind kind,
                                   double meanReversion, double sigma) {
    const std::lock_guard<std::mutex> held(quantLibLock());
    const AtEpoch at;
    const ql::Handle<ql::YieldTermStructure> handle(quantLibCurve(curve).curve);
    const auto model = ql::ext::make_shared<ql::HullWhite>(handle, meanReversion, sigma);
    // The search starts from a volatility of the kind's usual size, whatever the quote's.
    SwaptionQuote guess = quote;
    guess.volatility = kind == VolatilityKind::normal ? 0.01 : 0.2;
    auto helper = helperOf(handle, guess, kind);
    helper->setPricingEngine(ql::ext::make_shared<ql::JamshidianSwaptionEngine>(model));
    return helper->impliedVolatility(helper->modelValue(), 1e-12, 1000, 1e-6, 5.0);
}

}  // namespace zembranox::rates

// Each flow's discount factor at a spread s, t its time and z the curve's
// zero rate there in the spread's compounding:
//     k times a year  (1 + (z + s)/k)^(-k t)
//     continuously    e^(-(z + s) t)
//     simply          1 / (1 + (z + s) t)
// z is worked out once a flow, so a step of the search costs one logarithm
// and one exponential a flow (none at s = 0, where the curve's own discount
// factors stand). Newton's steps go after the logarithm of the price, which
// for flows that are all paid falls in s and is convex (each flow's is), and
// nearly a line: they climb to the spread from below, two or three steps
// from no spread at all for a pool.
#include "rates/z_spread.hpp"

#include "engine/numerics/arithmetic_check.hpp"
#include "engine/text/refusal.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zembranox::rates {

namespace {
using Kind = Compounding::Kind;

struct PriceCurve {
    double value = 0.0;
    double slope = 0.0;
    double curve = 0.0;
};

// Halley's steps on the logarithm of the price, from no spread, where the
// curve's own discount factors stand and the first step costs no
// exponential: each cuts the error to about its cube, so a step under 1 bp
// leaves less than 1e-8 bp, and it ends there. A step to or below the floor
// goes half way there instead.
template <class Prices>
std::optional<double> halleyRoot(const Prices& prices, double logTarget, double floor) {
    double s = 0.0;
    for (int step = 0; step < 100; ++step) {
        const PriceCurve at = prices.at(s);
        const double gap = std::log(at.value) - logTarget;
        const double slope = at.slope / at.value;
        const double curve = at.curve / at.value - slope * slope;
        const double below = 2.0 * slope * slope - gap * curve;
        double next = below > 0.0 ? s - 2.0 * gap * slope / below : s - gap / slope;
        if (!(next > floor)) next = (s + floor) / 2.0;
        if (std::abs(next - s) <= 1e-4) return next;
        s = next;
    }
    return std::nullopt;
}

class SpreadPrices {
public:
    SpreadPrices(const Curve& curve, const TimedFlows& flows, Compounding compounding)
        : compounding_(compounding), years_(flows.years), amounts_(flows.amounts) {
        discounts_.reserve(years_.size());
        rates_.reserve(years_.size());
        for (const double t : years_) {
            const double logDiscount = curve.logDiscount(t);
            discounts_.push_back(std::exp(logDiscount));
            rates_.push_back(rateTerm(logDiscount, t));
        }
    }

    // The price at spread s (a fraction a year) and its first two derivatives in s.
    PriceCurve at(double s) const {
        PriceCurve price;
        const double k = compounding_.frequency;
        for (std::size_t i = 0; i < years_.size(); ++i) {
            const double t = years_[i];
            double discount = discounts_[i];
            double slope = -t;    // of the discount factor, per unit of it
            double curve = t * t;  // its second derivative, per unit of it
            switch (compounding_.kind) {
            case Kind::compounded: {
                const double perGrowth = 1.0 / (rates_[i] + s / k);
                if (s != 0.0) discount = std::exp(k * t * std::log(perGrowth));
                slope *= perGrowth;
                curve = t * (t + 1.0 / k) * perGrowth * perGrowth;
                break;
            }
            case Kind::continuous:
                if (s != 0.0) discount *= std::exp(-s * t);
                break;
            case Kind::simple:
                if (s != 0.0) discount = 1.0 / (rates_[i] + s * t);
                slope *= discount;
                curve *= 2.0 * discount * discount;
                break;
            }
            const double value = amounts_[i] * discount;
            price.value += value;
            price.slope += value * slope;
            price.curve += value * curve;
        }
        return price;
    }

    // The spread at or below which some flow would have no discount factor.
    double floor() const {
        double floor = -INFINITY;
        for (std::size_t i = 0; i < years_.size(); ++i) {
            if (years_[i] == 0.0) continue;
            if (compounding_.kind == Kind::compounded) floor = std::max(floor, -compounding_.frequency * rates_[i]);
            if (compounding_.kind == Kind::simple) floor = std::max(floor, -rates_[i] / years_[i]);
        }
        return floor;
    }

private:
    // Compounded: 1 + z/k; simple: 1 + z t, the reciprocal of the discount factor; continuous: unused.
    double rateTerm(double logDiscount, double t) const {
        switch (compounding_.kind) {
        case Kind::compounded: return t == 0.0 ? 1.0 : std::exp(-logDiscount / (compounding_.frequency * t));
        case Kind::simple: return std::exp(-logDiscount);
        case Kind::continuous: break;
        }
        return 0.0;
    }

    Compounding compounding_;
    std::span<const double> years_, amounts_;
    std::vector<double> discounts_, rates_;
};

void refuseFlows(const TimedFlows& flows, Compounding compounding) {
    engine::refuse(timedFlowsProblem(flows));
    engine::refuse(compoundingProblem(compounding));
}
}  // namespace

std::string_view timedFlowsProblem(const TimedFlows& flows) {
    if (flows.years.size() != flows.amounts.size()) return "the flows need as many times as amounts";
    if (flows.years.empty()) return "there are no flows";
    for (std::size_t i = 0; i < flows.years.size(); ++i) {
        if (!std::isfinite(flows.years[i]) || !std::isfinite(flows.amounts[i])) return "a flow's time or amount is not a number";
        if (flows.years[i] < 0.0) return "a flow's time is before settlement";
    }
    return {};
}

double priceAtZSpread(const Curve& curve, const TimedFlows& flows, double spreadBp, Compounding compounding) {
    refuseFlows(flows, compounding);
    if (!std::isfinite(spreadBp)) throw std::invalid_argument("the Z-spread is not a number");
    const engine::ArithmeticCheck check;
    return check.settle("price at a Z-spread", SpreadPrices(curve, flows, compounding).at(spreadBp / 10000.0).value);
}

double zSpread(const Curve& curve, const TimedFlows& flows, double fullPrice, Compounding compounding) {
    refuseFlows(flows, compounding);
    if (!(std::isfinite(fullPrice) && fullPrice > 0.0)) throw std::invalid_argument("price must be above 0");
    const engine::ArithmeticCheck check;
    const SpreadPrices prices(curve, flows, compounding);
    const std::optional<double> spread = halleyRoot(prices, std::log(fullPrice), prices.floor());
    if (!spread) throw engine::ArithmeticFailure("Z-spread");
    return check.settle("Z-spread", *spread * 10000.0);
}

}  // namespace zembranox::rates

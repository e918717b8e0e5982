// The discounts of a window come from its discount function in one pass;
// the sums then run in month order, so a price is the same to the last bit
// whichever generator made the flows.
#include "engine/pricing/yield_pricing.hpp"

#include "engine/numerics/arithmetic_check.hpp"
#include "engine/numerics/newton_root.hpp"

#include "engine/flows/pool_terms.hpp"

#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace zembranox::engine {

namespace {
double per100(const FlowWindow& w) { return 100.0 / w.flows->balanceBefore(w.first); }

// The discount of each month of a window, from its first; on the stack for
// any pool's flows, so that a search over yields allocates nothing.
class Discounts {
public:
    Discounts(const FlowWindow& w, const DiscountFunction& discount) : first_(w.first) {
        const auto count = static_cast<std::size_t>(w.last() - w.first + 1);
        if (count > local_.size()) heap_.resize(count);
        values_ = count > local_.size() ? std::span<double>(heap_) : std::span<double>(local_).first(count);
        discount.monthlyDiscounts(w.firstYears, values_);
    }
    double of(int k) const { return values_[static_cast<std::size_t>(k - first_)]; }

private:
    int first_;
    std::array<double, maxPoolMonths> local_;
    std::vector<double> heap_;
    std::span<double> values_;
};

// The price at a flat yield and its slope in the yield.
ValueSlope priceSlope(const FlowWindow& w, double y) {
    const Discounts d(w, FlatYield(y));
    ValueSlope ps;
    for (int k = w.first; k <= w.last(); ++k) {
        const double value = w.flows->month(k).cashFlow * d.of(k);
        ps.value += value;
        ps.slope -= value * w.years(k) / (100.0 + y / 2.0);
    }
    ps.value *= per100(w);
    ps.slope *= per100(w);
    return ps;
}
}  // namespace

double fullPrice(const FlowWindow& window, const DiscountFunction& discount) {
    const Discounts d(window, discount);
    double price = 0.0;
    for (int k = window.first; k <= window.last(); ++k) price += window.flows->month(k).cashFlow * d.of(k);
    return price * per100(window);
}

double fullPriceAt(const FlowWindow& window, double bondEquivalent) { return priceSlope(window, bondEquivalent).value; }

// Newton's steps from 10 %: the price is convex and falling in the yield, so
// after at most one step past the root they climb to it from below. A step
// below -200 % halves the way there instead.
double yieldAtFullPrice(const FlowWindow& window, double target) {
    const ArithmeticCheck check;
    const auto gap = [&](double y) {
        ValueSlope ps = priceSlope(window, y);
        ps.value -= target;
        return ps;
    };
    const std::optional<double> y = newtonRoot(gap, {10.0, -200.0, 1e-10, 100});
    if (!y) throw ArithmeticFailure("yield at a price");
    return check.settle("yield at a price", *y);
}

YieldMeasures yieldMeasures(const FlowWindow& w, double y) {
    const ArithmeticCheck check;
    const Discounts d(w, FlatYield(y));
    double price = 0.0, timed = 0.0, curved = 0.0, repaidTimed = 0.0, repaid = 0.0;
    for (int k = w.first; k <= w.last(); ++k) {
        const double t = w.years(k);
        const CashFlowMonth& m = w.flows->month(k);
        const double value = m.cashFlow * d.of(k);
        price += value;
        timed += t * value;
        curved += t * (t + 0.5) * value;
        repaidTimed += t * m.principal;
        repaid += m.principal;
    }
    const double growth = 1.0 + y / 200.0;
    YieldMeasures m;
    m.fullPrice = price * per100(w);
    m.averageLife = repaidTimed / repaid;
    m.macaulayDuration = timed / price;
    m.modifiedDuration = m.macaulayDuration / growth;
    m.convexity = curved / price / (growth * growth) / 100.0;
    check.confirm("yield measures");
    return m;
}

EffectiveMeasures effectiveMeasures(double priceDown, double price, double priceUp, double shiftBp) {
    const double shift = shiftBp / 10000.0;
    EffectiveMeasures e;
    e.duration = (priceDown - priceUp) / (2.0 * price * shift);
    e.convexity = (priceUp + priceDown - 2.0 * price) / (price * shift * shift) / 100.0;
    return e;
}

}  // namespace zembranox::engine

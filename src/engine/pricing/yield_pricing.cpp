// The discounts of a window come from its discount function in one pass;
// the sums then run in month order, so a price is the same to the last bit
// whichever generator made the flows.
#include "engine/pricing/yield_pricing.hpp"

#include "engine/numerics/arithmetic_check.hpp"
#include "engine/numerics/newton_root.hpp"
#include "engine/text/refusal.hpp"

#include "engine/flows/pool_terms.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace zembranox::engine {

namespace {
double per100(const FlowWindow& w) { return 100.0 / w.flows->balanceBefore(w.first); }

// The last month of a window that pays anything: the months after it are
// worth nothing at any yield, so none is discounted, however far out.
int lastPaying(const FlowWindow& w) {
    int last = w.last();
    while (last > w.first && w.flows->month(last).cashFlow == 0.0 && w.flows->month(last).principal == 0.0) --last;
    return last;
}

// The discount of each month of a window, from its first to its last that
// pays; on the stack for any pool's flows, so that a search over yields
// allocates nothing.
class Discounts {
public:
    Discounts(const FlowWindow& w, const DiscountFunction& discount) : first_(w.first), last_(lastPaying(w)) {
        const auto count = static_cast<std::size_t>(last_ - first_ + 1);
        if (count > local_.size()) heap_.resize(count);
        values_ = count > local_.size() ? std::span<double>(heap_) : std::span<double>(local_).first(count);
        discount.monthlyDiscounts(w.firstYears, values_);
    }
    int last() const { return last_; }
    double of(int k) const { return values_[static_cast<std::size_t>(k - first_)]; }

private:
    int first_;
    int last_;
    std::array<double, maxPoolMonths> local_;
    std::vector<double> heap_;
    std::span<double> values_;
};

// The price and its slope in u = ln(1 + Y/200), on which the price, a sum of
// each flow's e^(-2tu), falls and curves upward everywhere with no floor.
ValueSlope priceSlopeInLogGrowth(const FlowWindow& w, double u) {
    const Discounts d(w, FlatYield::ofLogGrowth(u));
    ValueSlope ps;
    for (int k = w.first; k <= d.last(); ++k) {
        const double value = w.flows->month(k).cashFlow * d.of(k);
        ps.value += value;
        ps.slope -= 2.0 * w.years(k) * value;
    }
    ps.value *= per100(w);
    ps.slope *= per100(w);
    return ps;
}

// Where the root in u can lie no lower: each flow c paid t after settlement,
// discounted at the root, is worth no more than the whole price, so u is at
// least ln(c / price) / 2t; nor is any discount there beyond what keeps its
// flow within the price. -inf when no flow is paid after settlement.
double lowestLogGrowth(const FlowWindow& w, double target) {
    double lowest = -INFINITY;
    for (int k = w.first; k <= w.last(); ++k) {
        const double flow = w.flows->month(k).cashFlow * per100(w);
        if (flow > 0.0 && w.years(k) > 0.0) lowest = std::max(lowest, std::log(flow / target) / (2.0 * w.years(k)));
    }
    return lowest;
}
}  // namespace

double fullPrice(const FlowWindow& window, const DiscountFunction& discount) {
    const Discounts d(window, discount);
    double price = 0.0;
    for (int k = window.first; k <= d.last(); ++k) price += window.flows->month(k).cashFlow * d.of(k);
    return price * per100(window);
}

double fullPriceAt(const FlowWindow& window, double bondEquivalent) {
    return fullPrice(window, FlatYield(bondEquivalent));
}

// Newton's steps on u from 10 %: the price is convex and falling in u, so
// after at most one step past the root they climb to it from below, never
// below the lowest u the root can have. A root too low for any yield above
// -200 % to be told from -200 is a price no yield gives.
double yieldAtFullPrice(const FlowWindow& window, double target) {
    const double lowest = lowestLogGrowth(window, target);
    if (lowest == -INFINITY) refuse("no yield gives this price: no flow is paid after settlement");
    const ArithmeticCheck check;
    const auto gap = [&](double u) {
        ValueSlope ps = priceSlopeInLogGrowth(window, u);
        ps.value -= target;
        return ps;
    };
    const std::optional<double> u = newtonRoot(gap, {std::max(std::log1p(10.0 / 200.0), lowest), lowest, 1e-12, 100});
    if (!u) throw ArithmeticFailure("yield at a price");
    const double y = 200.0 * std::expm1(*u);
    if (!(y > -200.0)) refuse(priceAboveEveryYield);
    return check.settle("yield at a price", y);
}

YieldMeasures yieldMeasures(const FlowWindow& w, double y) {
    const ArithmeticCheck check;
    const Discounts d(w, FlatYield(y));
    double price = 0.0, timed = 0.0, curved = 0.0, repaidTimed = 0.0, repaid = 0.0;
    for (int k = w.first; k <= d.last(); ++k) {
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

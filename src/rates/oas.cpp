#include "rates/oas.hpp"

#include "engine/flows/pass_through.hpp"
#include "engine/numerics/arithmetic_failure.hpp"
#include "engine/numerics/newton_root.hpp"
#include "engine/pricing/yield_pricing.hpp"
#include "engine/text/refusal.hpp"
#include "rates/curve_axis.hpp"
#include "rates/z_spread.hpp"

#include <cmath>
#include <stdexcept>

namespace zembranox::rates {

namespace {
// The buffers a pool's paths are written into, each thread's own and kept
// from one pool to the next: a book's threads would otherwise wait on each
// other for the system to map and unmap a pool's megabytes.
struct PathBuffers {
    std::vector<double> years, rates, discounts, flows, mean, pairs, shifted;
};

PathBuffers& threadBuffers() {
    thread_local PathBuffers buffers;
    return buffers;
}

// One pool's paths: its flows on each path discounted by the path, per 100
// of current face, averaged over the paths month by month (and kept pair by
// pair when the standard error needs them). The paths go through the flows
// a block of pairs at a time; a path allocates nothing.
class PoolPaths {
public:
    static constexpr int blockPairs = 8;

    PoolPaths(const OasSecurity& security, const RateScenarios& scenarios)
        : security_(security), scenarios_(scenarios), months_(static_cast<std::size_t>(security.flows->months())),
          normals_(scenarios.normals(security.flows->months())), b_(threadBuffers()), years_(b_.years),
          rates_(b_.rates), discounts_(b_.discounts), flows_(b_.flows), paths_(2 * blockPairs) {
        years_.resize(months_);
        for (auto* v : {&rates_, &discounts_, &flows_}) v->resize(months_ * 2 * blockPairs);
        poolFlowYears(security.settlement, years_);
        for (std::size_t p = 0; p < paths_.size(); ++p) {
            paths_[p] = {std::span<const double>(rates_).subspan(p * months_, months_), security.settlement.date.month};
        }
    }

    std::span<const double> years() const { return years_; }
    PathBuffers& buffers() { return b_; }
    PathGrid grid(const LogDiscountShift& shift = {}) const {
        return PathGrid(scenarios_.model(), years_, scenarios_.rule(), shift);
    }

    // The average over the paths of each month's discounted flow, into `mean`;
    // each pair's average into `pairs` (pair by pair, a path's months apart) when given.
    void average(const PathGrid& grid, std::vector<double>& mean, std::vector<double>* pairs) {
        const int count = normals_->pairs();
        mean.assign(months_, 0.0);
        if (pairs) pairs->resize(months_ * static_cast<std::size_t>(count));
        const double half = 50.0 / security_.face;  // per 100, halved: a pair's average
        for (int first = 0; first < count; first += blockPairs) {
            const int block = std::min(blockPairs, count - first);
            for (int i = 0; i < block; ++i) {
                for (int side = 0; side < 2; ++side) {
                    const std::size_t at = static_cast<std::size_t>(2 * i + side) * months_;
                    grid.walk(normals_->pair(first + i), side == 0 ? 1.0 : -1.0, path(rates_, at), path(discounts_, at));
                }
            }
            security_.flows->onPaths(flows_, std::span<const engine::RatePath>(paths_).first(2 * static_cast<std::size_t>(block)));
            for (int i = 0; i < block; ++i) {
                const std::size_t a = static_cast<std::size_t>(2 * i) * months_, b = a + months_;
                double* kept = pairs ? pairs->data() + static_cast<std::size_t>(first + i) * months_ : nullptr;
                for (std::size_t k = 0; k < months_; ++k) {
                    const double value = (flows_[a + k] * discounts_[a + k] + flows_[b + k] * discounts_[b + k]) * half;
                    mean[k] += value;
                    if (kept) kept[k] = value;
                }
            }
        }
        const double perPair = 1.0 / count;
        for (double& m : mean) m *= perPair;
    }

    // The flows on the curve's forward path, per 100 of current face.
    std::vector<double> forwardAmounts(const PathGrid& grid) {
        grid.forwardRates(path(rates_, 0));
        std::vector<double> amounts(months_);
        security_.flows->onPaths(amounts, std::span<const engine::RatePath>(paths_).first(1));
        for (double& a : amounts) a *= 100.0 / security_.face;
        return amounts;
    }

private:
    std::span<double> path(std::vector<double>& buffer, std::size_t at) const {
        return std::span<double>(buffer).subspan(at, months_);
    }

    const OasSecurity& security_;
    const RateScenarios& scenarios_;
    std::size_t months_;
    std::shared_ptr<const PathNormals> normals_;
    PathBuffers& b_;
    std::vector<double>&years_, &rates_, &discounts_, &flows_;
    std::vector<engine::RatePath> paths_;
};

// The value at spread s (decimal, continuous) of flows averaged month by month.
engine::ValueSlope valueAt(std::span<const double> years, std::span<const double> values, double s) {
    engine::ValueSlope v;
    for (std::size_t k = 0; k < years.size(); ++k) {
        const double pv = values[k] * std::exp(-s * years[k]);
        v.value += pv;
        v.slope -= years[k] * pv;
    }
    return v;
}

double spreadAt(std::span<const double> years, std::span<const double> mean, double fullPrice, double start) {
    const auto root = engine::newtonRoot(
        [&](double s) {
            engine::ValueSlope v = valueAt(years, mean, s);
            v.value -= fullPrice;
            return v;
        },
        {start, -1.0, 1e-13, 200});
    if (!root) throw engine::ArithmeticFailure("the OAS search");
    return *root;
}

// The standard error of the average of the pairs' values at spread s.
double pairsError(std::span<const double> years, const std::vector<double>& pairs, double s) {
    const std::size_t months = years.size();
    const std::size_t count = pairs.size() / months;
    std::vector<double> values(count);
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        values[i] = valueAt(years, std::span<const double>(pairs).subspan(i * months, months), s).value;
        sum += values[i];
    }
    const double mean = sum / static_cast<double>(count);
    double squares = 0.0;
    for (double v : values) squares += (v - mean) * (v - mean);
    return std::sqrt(squares / static_cast<double>(count - 1) / static_cast<double>(count));
}

// ln P(0, t) of the curve with its zero rates moved by `bp` times `weight(t)`.
template <class Weight>
LogDiscountShift zeroShift(double bp, Weight weight) {
    return [bp, weight](double t) { return -bp / 10000.0 * weight(t) * t; };
}

// The key rate's share of a shift at t: 1 at its tenor, falling linearly to
// 0 at the tenors beside it, flat beyond the first and the last.
double keyWeight(const std::vector<double>& tenors, std::size_t j, double t) {
    const double at = tenors[j];
    if (t <= at) {
        if (j == 0) return 1.0;
        return t <= tenors[j - 1] ? 0.0 : (t - tenors[j - 1]) / (at - tenors[j - 1]);
    }
    if (j + 1 == tenors.size()) return 1.0;
    return t >= tenors[j + 1] ? 0.0 : (tenors[j + 1] - t) / (tenors[j + 1] - at);
}

// A pool's pass-through on many paths at once.
class PoolCashFlows final : public PathCashFlows {
public:
    explicit PoolCashFlows(const OasPool& pool) : pool_(pool) {
        engine::refuse(engine::poolTermsProblem(pool.terms));
        if (!pool.prepayment) throw std::invalid_argument("an OAS needs a prepayment model");
    }
    int months() const override { return pool_.terms.remainingMonths; }
    void onPaths(std::span<double> cashFlows, std::span<const engine::RatePath> paths) const override {
        engine::passThroughCashFlows(cashFlows, pool_.terms, *pool_.prepayment, paths);
    }
    OasSecurity security() const { return {this, pool_.settlement, pool_.terms.balance, pool_.terms.netCoupon}; }

private:
    const OasPool& pool_;
};

void refuseSecurity(const OasSecurity& security) {
    engine::refuse(engine::settlementProblem(security.settlement));
    if (!security.flows || security.flows->months() < 1 || !(security.face > 0.0)) {
        throw std::invalid_argument("an OAS needs flows of at least a month on a face above 0");
    }
}
}  // namespace

std::string_view oasOptionsProblem(const OasOptions& options) {
    if (!(std::isfinite(options.shiftBp) && options.shiftBp > 0.0 && options.shiftBp <= 500.0)) {
        return "the shift must be above 0 and at most 500 bp";
    }
    for (std::size_t j = 0; j < options.keyRateTenors.size(); ++j) {
        const double t = options.keyRateTenors[j];
        if (!(std::isfinite(t) && t > 0.0 && t <= maxTenor) || (j > 0 && t <= options.keyRateTenors[j - 1])) {
            return "the key-rate tenors must increase, each above 0 and at most 100 years";
        }
    }
    return {};
}

OasFigures poolOas(const OasPool& pool, double cleanPrice, const RateScenarios& scenarios, const OasOptions& options) {
    const PoolCashFlows flows(pool);
    return securityOas(flows.security(), cleanPrice, scenarios, options);
}

OasPrice priceAtPoolOas(const OasPool& pool, double oasBp, const RateScenarios& scenarios) {
    const PoolCashFlows flows(pool);
    return priceAtSecurityOas(flows.security(), oasBp, scenarios);
}

OasFigures securityOas(const OasSecurity& security, double cleanPrice, const RateScenarios& scenarios,
                       const OasOptions& options) {
    refuseSecurity(security);
    engine::refuse(oasOptionsProblem(options));
    if (!(std::isfinite(cleanPrice) && cleanPrice > 0.0)) throw std::invalid_argument("the price must be above 0");
    PoolPaths paths(security, scenarios);
    OasFigures f;
    f.fullPrice = cleanPrice + engine::accruedPer100(security.coupon, engine::settlementTiming(security.settlement));
    const PathGrid grid = paths.grid();
    const std::vector<double> forward = paths.forwardAmounts(grid);
    f.zSpread = zSpread(scenarios.model().curve(), {paths.years(), forward}, f.fullPrice, continuous);
    std::vector<double>& mean = paths.buffers().mean;
    std::vector<double>& pairs = paths.buffers().pairs;
    std::vector<double>& shifted = paths.buffers().shifted;
    paths.average(grid, mean, &pairs);
    const double s = spreadAt(paths.years(), mean, f.fullPrice, f.zSpread / 10000.0);
    f.oas = 10000.0 * s;
    f.optionCost = f.zSpread - f.oas;
    f.stdError = 10000.0 * pairsError(paths.years(), pairs, s) / -valueAt(paths.years(), mean, s).slope;
    const auto priceShifted = [&](const LogDiscountShift& shift) {
        paths.average(paths.grid(shift), shifted, nullptr);
        return valueAt(paths.years(), shifted, s).value;
    };
    const auto parallel = [](double) { return 1.0; };
    const engine::EffectiveMeasures effective =
        engine::effectiveMeasures(priceShifted(zeroShift(-options.shiftBp, parallel)), f.fullPrice,
                                  priceShifted(zeroShift(options.shiftBp, parallel)), options.shiftBp);
    f.effectiveDuration = effective.duration;
    f.effectiveConvexity = effective.convexity;
    const std::vector<double>& tenors = options.keyRateTenors;
    for (std::size_t j = 0; j < tenors.size(); ++j) {
        const auto weight = [&tenors, j](double t) { return keyWeight(tenors, j, t); };
        const double down = priceShifted(zeroShift(-options.shiftBp, weight));
        const double up = priceShifted(zeroShift(options.shiftBp, weight));
        f.keyRateDurations.push_back((down - up) / (2.0 * f.fullPrice * options.shiftBp / 10000.0));
    }
    return f;
}

OasPrice priceAtSecurityOas(const OasSecurity& security, double oasBp, const RateScenarios& scenarios) {
    refuseSecurity(security);
    if (!(std::isfinite(oasBp) && std::abs(oasBp) <= 10000.0)) {
        throw std::invalid_argument("the OAS must be -10000 to 10000 bp");
    }
    PoolPaths paths(security, scenarios);
    std::vector<double>& mean = paths.buffers().mean;
    std::vector<double>& pairs = paths.buffers().pairs;
    paths.average(paths.grid(), mean, &pairs);
    OasPrice p;
    p.accrued = engine::accruedPer100(security.coupon, engine::settlementTiming(security.settlement));
    p.price = valueAt(paths.years(), mean, oasBp / 10000.0).value - p.accrued;
    p.stdError = pairsError(paths.years(), pairs, oasBp / 10000.0);
    return p;
}

}  // namespace zembranox::rates

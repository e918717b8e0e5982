// The price at each trial speed comes from the pool's survival polynomial,
// folded once under the question's discounts; the question's exact gap, if
// any, settles the answer's two boundaries.
#include "engine/pricing/implied_speed.hpp"

#include "engine/conventions/level_payment.hpp"
#include "engine/conventions/prepayment_rates.hpp"
#include "engine/conventions/yields.hpp"
#include "engine/flows/pass_through.hpp"
#include "engine/numerics/arithmetic_check.hpp"
#include "engine/numerics/rounding_boundaries.hpp"
#include "engine/pricing/discount_function.hpp"
#include "engine/pricing/yield_pricing.hpp"
#include "engine/text/refusal.hpp"
#include "survival_polynomial.hpp"

#include <algorithm>
#include <cmath>

namespace zembranox::engine {

namespace {
// Steps per unit: 100 for 0.01 CPR, 10 for 0.1 PSA.
double stepsPerUnit(SpeedUnit unit) { return unit == SpeedUnit::cpr ? 100.0 : 10.0; }

double smmOfCpr(double cpr) { return monthlyFromAnnual(cpr) / 100.0; }


// The price at the target's scale less the target, at one speed. A trial's
// position is 1 / (SMM + r), the SMM the one after the ramp and r the
// monthly yield plus one month's share of the term: roughly the months the
// balance lasts, on which the price is nearly straight.
class PriceGap {
public:
    PriceGap(const SpeedQuestion& q, const SurvivalPolynomial& polynomial, SpeedUnit unit)
        : psa_(unit == SpeedUnit::psa), age_(q.pool.age),
          ramp_(psa_ ? climbingRampMonths(q.pool.age, q.pool.remainingMonths) : 0), scale_(q.scale),
          target_(q.target), yieldAndTerm_(std::max(q.monthlyYield, 0.0) + 1.0 / q.pool.remainingMonths),
          steps_(stepsPerUnit(unit)), polynomial_(polynomial) {}

    GapTrial at(double speed) const {
        const double level = smmOfCpr(psa_ ? psaCpr(speed, rampEndMonth) : speed);
        const auto smm = [&](int month) {
            return psa_ && age_ + month < rampEndMonth ? smmOfCpr(psaCpr(speed, age_ + month)) : level;
        };
        return {1.0 / (level + yieldAndTerm_), scale_ * polynomial_.price(smm, ramp_) - target_};
    }

    // At rounding boundary j: (j + 0.5) / steps.
    GapTrial atBoundary(long boundary) const { return at((static_cast<double>(boundary) + 0.5) / steps_); }

    // The boundary nearest the speed at `position`, its SMM held to 0 to 1.
    double boundaryNear(double position) const {
        const double fastest = 1.0 / (1.0 + yieldAndTerm_);
        const double smm = std::clamp(1.0 / std::max(position, fastest) - yieldAndTerm_, 0.0, 1.0);
        const double cpr = annualFromMonthly(100.0 * smm);
        const double levelMonthCpr = psaCpr(100.0, rampEndMonth);
        return std::floor((psa_ ? cpr / levelMonthCpr * 100.0 : cpr) * steps_);
    }

private:
    bool psa_;
    int age_;
    int ramp_;
    double scale_;
    double target_;
    double yieldAndTerm_;  // r, above 0
    double steps_;
    const SurvivalPolynomial& polynomial_;
};

// Nothing prices a premium at or above the par yield, nor a discount at or below it.
ImpliedSpeedEnd sideOfPar(const ParSides& sides) {
    if (sides.yield == 0) return sides.price == 0 ? ImpliedSpeedEnd::everySpeed : ImpliedSpeedEnd::noSpeed;
    if (sides.price == 0 || sides.price == sides.yield) return ImpliedSpeedEnd::noSpeed;
    return ImpliedSpeedEnd::found;
}

// A quote within half a unit of the last decimal the tools print of it (a
// clean price to 6, a yield to 5) is at par: a price or yield read off
// their output, or one a last bit away from it, means par.
constexpr double printedPrice = 0.5e-6;
constexpr double printedYield = 0.5e-5;

int sideOf(double quote, double par, double halfUnit) {
    if (std::abs(quote - par) < halfUnit) return 0;
    return quote > par ? 1 : -1;
}

// The count the search found, its last boundary at or below the root and
// its first above settled again by the question's exact gap.
long settledCount(const SpeedQuestion& q, SpeedUnit unit, long count, long found, bool slowestHigh) {
    if (!q.exactGap) return found;
    const auto atOrBelowRoot = [&](long boundary) {
        const double gap = q.exactGap(unit, (static_cast<double>(boundary) + 0.5) / stepsPerUnit(unit));
        return gap == 0.0 || (gap > 0.0) == slowestHigh;
    };
    while (found < count && atOrBelowRoot(found)) ++found;
    while (found > 0 && !atOrBelowRoot(found - 1)) --found;
    return found;
}
}  // namespace

double fastestSpeed(const PoolTerms& terms, SpeedUnit unit) {
    if (unit == SpeedUnit::cpr) return 100.0;
    // The first month reaches 100 CPR at 100 / (0.2 x MONTH) x 100 PSA (psaCpr's
    // ramp), 50,000 / MONTH, rounded up to a step.
    const int month = std::min(terms.age + 1, rampEndMonth);
    return std::ceil(50000.0 / month * 10.0) / 10.0;
}

class SpeedSearch::Folded {
public:
    explicit Folded(const SpeedQuestion& q)
        : polynomial([&q](int left) { return q.repaidShares[static_cast<std::size_t>(left)]; }, q.discounts,
                     1.0 + q.coupons.net, q.pool.remainingMonths) {}
    SurvivalPolynomial polynomial;
};

SpeedSearch::SpeedSearch(const SpeedQuestion& question) : question_(question) {
    if (sideOfPar(question.sides) != ImpliedSpeedEnd::found) return;
    const ArithmeticCheck check;
    folded_ = std::make_unique<const Folded>(question);
    check.confirm("implied speed");
}

SpeedSearch::~SpeedSearch() = default;

ImpliedSpeed SpeedSearch::solve(SpeedUnit unit) const {
    const SpeedQuestion& q = question_;
    ImpliedSpeed implied{sideOfPar(q.sides), unit, 0.0};
    if (implied.end != ImpliedSpeedEnd::found) return implied;
    const ArithmeticCheck check;
    const PriceGap gap(q, folded_->polynomial, unit);
    const GapTrial slowest = gap.at(0.0);
    const double atSlowest = check.settle("implied speed", slowest.gap);
    if (atSlowest == 0.0) return implied;
    const bool slowestHigh = atSlowest > 0.0;
    const double highest = fastestSpeed(q.pool, unit);
    const GapTrial fastest = gap.at(highest);
    if (fastest.gap != 0.0 && (fastest.gap > 0.0) == slowestHigh) {
        // Faster prepayment lowers the price of a premium and raises that of a discount.
        const bool premium = q.sides.price > 0;
        implied.end = premium == slowestHigh ? ImpliedSpeedEnd::aboveRange : ImpliedSpeedEnd::belowRange;
        return implied;
    }
    const double steps = stepsPerUnit(unit);
    const long count = std::lround(highest * steps);
    const long found = boundariesAtOrBelowRoot(gap, count, slowestHigh, slowest, fastest);
    check.confirm("implied speed");
    implied.speed = static_cast<double>(settledCount(q, unit, count, found, slowestHigh)) / steps;
    return implied;
}

ImpliedSpeed impliedSpeed(const SpeedQuestion& question, SpeedUnit unit) { return SpeedSearch(question).solve(unit); }

std::string_view impliedSpeedMessage(const ImpliedSpeed& implied) {
    switch (implied.end) {
    case ImpliedSpeedEnd::found: return {};
    case ImpliedSpeedEnd::belowRange: return "the yield lies beyond the yield with no prepayment";
    case ImpliedSpeedEnd::aboveRange:
        return implied.unit == SpeedUnit::cpr ? "the yield needs a speed above 100 CPR"
                                              : "the yield lies beyond prepaying the whole pool in its first month";
    case ImpliedSpeedEnd::everySpeed: return "every speed gives the yield at this price: it is the par yield and price";
    case ImpliedSpeedEnd::noSpeed:
        return "no speed gives the yield at this price: a premium yields less than the par yield, a discount more, "
               "and the par price the par yield itself";
    }
    return {};
}

SpeedQuestion poolSpeedQuestion(const PoolTerms& terms, const Settlement& settlement, double cleanPrice,
                                double bondEquivalentYield) {
    refuse(poolTermsProblem(terms));
    refuse(settlementProblem(settlement));
    if (!(std::isfinite(cleanPrice) && cleanPrice > 0.0)) refuse("price must be above 0");
    if (!(std::isfinite(bondEquivalentYield) && bondEquivalentYield > -200.0)) {
        refuse("bond-equivalent yield must be above -200 %");
    }
    const SettlementTiming timing = settlementTiming(settlement);
    SpeedQuestion q;
    q.pool = terms;
    q.coupons = monthlyCoupons(terms);
    q.repaidShares = repaidShares(q.coupons.gross, terms.remainingMonths);
    q.discounts.resize(static_cast<std::size_t>(terms.remainingMonths));
    FlatYield(bondEquivalentYield).monthlyDiscounts(timing.firstFlowYears, q.discounts);
    q.scale = 100.0;
    const double accrued = accruedPer100(terms.netCoupon, timing);
    q.target = cleanPrice + accrued;
    // At the par yield month k + 1's discount is month k's over 1 + net, so
    // every speed pays back the first month's value of the balance and its interest.
    const double parYield = bondEquivalentOf(terms.netCoupon);
    const double parPrice =
        100.0 * (1.0 + q.coupons.net) * FlatYield(parYield).discount(timing.firstFlowYears) - accrued;
    q.sides = {sideOf(cleanPrice, parPrice, printedPrice), sideOf(bondEquivalentYield, parYield, printedYield)};
    q.monthlyYield = mortgageYieldOf(bondEquivalentYield) / 1200.0;
    // The clean price at a speed as pricePool works it at the yield.
    q.exactGap = [terms, timing, bondEquivalentYield, accrued, cleanPrice](SpeedUnit unit, double speed) {
        CashFlows flows;
        passThroughFlows(flows, terms, *speedModel({unit, speed, {}}));
        const ArithmeticCheck check;
        const double clean = fullPriceAt({&flows, 1, timing.firstFlowYears}, bondEquivalentYield) - accrued;
        return check.settle("implied speed", clean - cleanPrice);
    };
    return q;
}

ImpliedSpeed impliedPoolSpeed(const PoolTerms& terms, const Settlement& settlement, double cleanPrice,
                              double bondEquivalentYield, SpeedUnit unit) {
    return impliedSpeed(poolSpeedQuestion(terms, settlement, cleanPrice, bondEquivalentYield), unit);
}

}  // namespace zembranox::engine

#include "engine/desk/desk_implied_speed.hpp"

#include "engine/desk/desk_flows.hpp"

namespace zembranox::engine {

namespace {
template <typename T>
int sign(T x) {
    return (x > T{}) - (x < T{});
}
}  // namespace

SpeedQuestion deskSpeedQuestion(const DeskTerms& terms, const DeskPowers& powers) {
    const LoanTerms& loan = terms.loan;
    SpeedQuestion q;
    q.pool = deskPool(terms);
    q.coupons = deskCoupons(terms);
    q.repaidShares = powers.repaidShares;
    q.discounts = powers.discounts;
    q.scale = loan.principalBalance;
    q.target = loan.pricePaid;
    // Singles against singles, exactly, as the entry screen compares them.
    q.sides = {sign(loan.pricePaid - loan.principalBalance), sign(loan.requiredYield - terms.netRate.value_or(loan.statedRate))};
    q.monthlyYield = loan.requiredYield / 1200.0;
    return q;
}

ImpliedSpeed impliedCpr(const DeskTerms& terms) {
    return impliedSpeed(deskSpeedQuestion(terms, deskPowers(terms)), SpeedUnit::cpr);
}

ImpliedSpeed impliedPsa(const DeskTerms& terms) {
    return impliedSpeed(deskSpeedQuestion(terms, deskPowers(terms)), SpeedUnit::psa);
}

ImpliedSpeeds impliedSpeeds(const DeskTerms& terms) { return impliedSpeeds(terms, deskPowers(terms)); }

ImpliedSpeeds impliedSpeeds(const DeskTerms& terms, const DeskPowers& powers) {
    const SpeedQuestion question = deskSpeedQuestion(terms, powers);
    const SpeedSearch search(question);
    return {search.solve(SpeedUnit::cpr), search.solve(SpeedUnit::psa)};
}

}  // namespace zembranox::engine

#pragma once
// The CPR or PSA speed at which a pool's flows, priced under a discount
// function, give a price. The answer is the true root rounded half up to
// the step printed (0.01 CPR, 0.1 PSA), found among the rounding boundaries
// themselves, each settled by the sign of the price gap there, never by a
// tolerance. CPR runs from 0 to 100; PSA from 0 to the speed that prepays
// the whole pool in its first month (50,000 for a new pool), beyond which
// no speed differs. The desk's question of a loan and the standard's of a
// pool at settlement are both this one.
//
// At the par yield (a mortgage yield equal to the net coupon) every speed
// gives the same price, the par price; above it every price is below par and
// below it above, so nothing prices a premium at a yield at or above the par
// yield, nor a discount at or below it. The standard's quotes count as at par
// within half a unit of the decimals the tools print them to.

#include "engine/conventions/settlement.hpp"
#include "engine/conventions/speed.hpp"
#include "engine/flows/pool_terms.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace zembranox::engine {

enum class ImpliedSpeedEnd {
    found,       // `speed` holds it
    belowRange,  // it would take less than no prepayment at all
    aboveRange,  // it would take more than prepaying the whole pool in its first month
    everySpeed,  // at the par yield and the par price: any speed gives it
    noSpeed,     // price and yield on opposite sides of par, or at one of them and not the other
};

inline constexpr std::array<std::string_view, 5> impliedSpeedEndNames{"found", "below-range", "above-range",
                                                                       "every-speed", "no-speed"};
constexpr std::string_view verdictName(ImpliedSpeedEnd end) { return impliedSpeedEndNames[static_cast<int>(end)]; }

struct ImpliedSpeed {
    ImpliedSpeedEnd end = ImpliedSpeedEnd::found;
    SpeedUnit unit = SpeedUnit::cpr;  // cpr or psa
    double speed = 0.0;               // two decimals CPR or one PSA; 0 unless found
};

// Which side of par the price and the yield lie: -1 below, 0 at, +1 above.
struct ParSides {
    int price = 0;
    int yield = 0;
};

// A pool, the monthly coupons its flows run at, their repaid shares
// (repaidShares of the gross coupon), the discount of each month's flow
// (month k at k - 1) per unit of balance, the price to find times `scale`
// (dollars of balance, or 100 for a price per 100), the sides of par, and
// the monthly yield, whose size aims the search.
struct SpeedQuestion {
    PoolTerms pool;
    MonthlyCoupons coupons;
    std::vector<double> repaidShares;
    std::vector<double> discounts;
    double scale = 1.0;
    double target = 0.0;
    ParSides sides;
    double monthlyYield = 0.0;
};

// One question asked in CPR and in PSA, its flows folded once for both.
class SpeedSearch {
public:
    explicit SpeedSearch(const SpeedQuestion& question);
    ~SpeedSearch();
    // unit cpr or psa.
    ImpliedSpeed solve(SpeedUnit unit) const;

private:
    class Folded;
    const SpeedQuestion& question_;
    std::unique_ptr<const Folded> folded_;
};

ImpliedSpeed impliedSpeed(const SpeedQuestion& question, SpeedUnit unit);
// The fastest speed searched.
double fastestSpeed(const PoolTerms& terms, SpeedUnit unit);
// Why no speed was found, in a sentence; empty when one was.
std::string_view impliedSpeedMessage(const ImpliedSpeed& implied);

// The standard's question: a pool bought at a clean price per 100 at
// settlement returning a bond-equivalent yield. std::invalid_argument for
// terms or a settlement their problem functions refuse, a price not above 0
// or a yield not above -200.
SpeedQuestion poolSpeedQuestion(const PoolTerms& terms, const Settlement& settlement, double cleanPrice,
                                double bondEquivalentYield);
ImpliedSpeed impliedPoolSpeed(const PoolTerms& terms, const Settlement& settlement, double cleanPrice,
                              double bondEquivalentYield, SpeedUnit unit);

}  // namespace zembranox::engine

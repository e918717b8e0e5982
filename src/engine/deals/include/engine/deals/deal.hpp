#pragma once
// A structured deal, a CMO: its collateral, a pass-through pool, and the
// classes the pool's flows are divided into by the rules the deal's
// prospectus states. Each month the collateral's principal goes first to
// the scheduled classes (PACs, then TACs) down to their scheduled balances,
// then to the sequential, support and accrual classes in the order of the
// list, then to the TACs and the PACs beyond their schedules; each class is
// paid its coupon on its balance. Balances in dollars, coupons in percent a
// year, all double.

#include "engine/conventions/speed.hpp"
#include "engine/flows/pool_terms.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zembranox::engine {

enum class TrancheKind {
    sequential,     // principal in the order of the list, after the schedules
    support,        // the same: it takes what the schedules leave, and gives what they lack
    accrual,        // a Z: its coupon added to its balance and paid as principal to the classes listed before it
    pac,            // paid down to the schedule of the lesser principal at its collar's two speeds
    tac,            // paid down to the schedule of the principal at its one speed
    interestOnly,   // a strip: its coupon on a notional that runs off with the collateral
    principalOnly,  // a strip: its share of the collateral's principal, no coupon
    residual,       // what the classes leave: the interest they are not paid, principal of the balance they do not hold
};

// The names the deal files and the tools write the kinds by.
inline constexpr std::array<std::string_view, 8> trancheKindNames{"sequential", "support", "accrual", "pac",
                                                                  "tac",        "io",      "po",      "residual"};
constexpr std::string_view kindName(TrancheKind kind) { return trancheKindNames[static_cast<int>(kind)]; }

enum class FloaterKind { floater, inverse };

inline constexpr std::array<std::string_view, 2> floaterKindNames{"floater", "inverse_floater"};

// One of the two pieces a class is cut into. Its coupon, percent, is
// margin + multiplier x index for a floater and margin - multiplier x index
// for an inverse floater, never below the floor nor above the cap; the two
// coupons, weighted by the pieces' balances, make the class's own.
struct FloaterPiece {
    std::string name;
    FloaterKind kind = FloaterKind::floater;
    double balance = 0.0;
    double margin = 0.0;
    double multiplier = 1.0;
    double floor = 0.0;
    double cap = INFINITY;
};

struct Tranche {
    std::string name;
    TrancheKind kind = TrancheKind::sequential;
    // Original face; an IO's notional. A residual's is what the others leave
    // of the collateral: absent, or that.
    std::optional<double> balance;
    double coupon = 0.0;        // percent a year
    std::vector<Speed> collar;  // a PAC's two speeds, a TAC's one
    // A class cut into a floater and an inverse floater: the two pieces in
    // its place, and the index, percent, month by month from the first, the
    // last carrying on.
    std::vector<FloaterPiece> floaters;
    std::vector<double> index;
};

struct Deal {
    PoolTerms collateral;
    std::vector<Tranche> tranches;  // within a kind, the order of payment
};

// The coupon of a piece at an index, percent.
double floaterCoupon(const FloaterPiece& piece, double index);

// Why the deal cannot be run, in a sentence naming the tranche at fault;
// empty when it can. A deal adds up when its classes, strips and residual
// hold the collateral's balance, no more and no less; when no class's coupon
// is above what the collateral pays on the classes' balances after the IO
// strips; when a class cut into floaters has one of each whose balances make
// its own and whose coupons make its own at every level of the index.
std::string dealProblem(const Deal& deal);

}  // namespace zembranox::engine

// The checks a deal passes before it is run, in the order a reader fixes
// them: the collateral, each tranche alone, then the tranches together.
#include "engine/deals/deal.hpp"

#include "dollars_text.hpp"
#include "tranche_roles.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zembranox::engine {

namespace {
// Balances are written to the cent; a sum within half a cent is the sum.
constexpr double halfCent = 0.005;

std::string at(std::string_view name, std::string_view problem) {
    return "tranche " + std::string(name) + ": " + std::string(problem);
}

bool finiteAbove0(double x) { return std::isfinite(x) && x > 0.0; }

std::string namesProblem(const Deal& deal) {
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < deal.tranches.size(); ++i) {
        const Tranche& t = deal.tranches[i];
        if (t.name.empty()) return "tranche " + std::to_string(i + 1) + ": a tranche needs a name";
        names.push_back(t.name);
        for (const FloaterPiece& piece : t.floaters) {
            if (piece.name.empty()) return at(t.name, "each of its floaters needs a name");
            names.push_back(piece.name);
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i)) {
            return at(names[i], "the name is given twice");
        }
    }
    return {};
}

std::string collarProblem(const Tranche& t) {
    const std::size_t wanted = t.kind == TrancheKind::pac ? 2 : t.kind == TrancheKind::tac ? 1 : 0;
    if (t.collar.size() != wanted) {
        if (wanted == 2) return at(t.name, "a PAC needs a collar of two speeds, such as [\"90 PSA\", \"300 PSA\"]");
        if (wanted == 1) return at(t.name, "a TAC needs a collar of one speed, such as [\"200 PSA\"]");
        return at(t.name, "only a PAC or a TAC has a collar");
    }
    for (const Speed& speed : t.collar) {
        if (speed.unit == SpeedUnit::annual) return at(t.name, "collar: a monthly speed is needed");
        if (const std::string_view problem = speedProblem(speed); !problem.empty()) {
            return at(t.name, "collar: " + std::string(problem));
        }
    }
    return {};
}

std::string termsProblem(const Tranche& t) {
    if (t.balance && !(std::isfinite(*t.balance) && *t.balance >= 0.0)) return at(t.name, "balance must be above 0");
    if (t.balance && *t.balance == 0.0 && t.kind != TrancheKind::residual) return at(t.name, "balance must be above 0");
    if (!t.balance && (isClass(t.kind) || t.kind == TrancheKind::principalOnly))
        return at(t.name, "a balance is needed");
    if (!(std::isfinite(t.coupon) && t.coupon >= 0.0 && t.coupon <= 100.0)) {
        return at(t.name, "coupon must be 0 to 100 %");
    }
    if (t.coupon != 0.0 && t.kind == TrancheKind::principalOnly)
        return at(t.name, "a principal-only strip has no coupon");
    if (t.coupon != 0.0 && t.kind == TrancheKind::residual) {
        return at(t.name, "a residual has no coupon: it takes the interest the classes are not paid");
    }
    if (!t.index.empty() && t.floaters.empty()) return at(t.name, "an index is read only by a class cut into floaters");
    return collarProblem(t);
}

std::string pieceProblem(const FloaterPiece& p) {
    if (!finiteAbove0(p.balance)) return at(p.name, "balance must be above 0");
    if (!std::isfinite(p.margin)) return at(p.name, "margin must be a number");
    if (!(std::isfinite(p.multiplier) && p.multiplier >= 0.0)) return at(p.name, "multiplier must be 0 or more");
    if (!std::isfinite(p.floor) || std::isnan(p.cap) || p.cap < p.floor) {
        return at(p.name, "floor must be a number at or below the cap");
    }
    return {};
}

// Both coupons are straight lines of the index between the levels where a
// floor or a cap begins to hold, so they make the class's coupon at every
// level from 0 (or the index's lowest, when it goes below) up when they make
// it there, at each such level above it, at each level the index takes and
// at one beyond them all.
std::vector<double> levelsToCheck(const Tranche& t) {
    const double lowest = std::min(0.0, *std::min_element(t.index.begin(), t.index.end()));
    std::vector<double> levels(t.index);
    levels.push_back(lowest);
    for (const FloaterPiece& p : t.floaters) {
        if (p.multiplier == 0.0) continue;
        const double slope = p.kind == FloaterKind::floater ? p.multiplier : -p.multiplier;
        for (const double bound : {p.floor, p.cap}) {
            if (std::isfinite(bound) && (bound - p.margin) / slope > lowest)
                levels.push_back((bound - p.margin) / slope);
        }
    }
    levels.push_back(*std::max_element(levels.begin(), levels.end()) + 1.0);
    return levels;
}

std::string couponsAtEveryLevel(const Tranche& t) {
    const double parent = *t.balance * t.coupon;
    for (const double level : levelsToCheck(t)) {
        double paid = 0.0;
        for (const FloaterPiece& p : t.floaters) {
            const double coupon = floaterCoupon(p, level);
            if (coupon < 0.0) {
                return at(p.name, "its coupon falls to " + percentText(coupon) + " % at an index of " +
                                      percentText(level) + " %: give it a floor");
            }
            paid += p.balance * coupon;
        }
        if (std::abs(paid - parent) > 1e-9 * std::max(parent, *t.balance)) {
            return "tranches " + t.floaters[0].name + " and " + t.floaters[1].name + ": their coupons pay " +
                   percentText(paid / *t.balance) + " % on " + t.name + "'s balance at an index of " +
                   percentText(level) + " %, not " + t.name + "'s " + percentText(t.coupon) + " %";
        }
    }
    return {};
}

std::string floatersProblem(const Tranche& t) {
    if (t.floaters.empty()) return {};
    if (!isClass(t.kind) || t.kind == TrancheKind::accrual) {
        return at(t.name, "only a sequential, support, PAC or TAC class can be cut into floaters");
    }
    if (t.floaters.size() != 2 || t.floaters[0].kind == t.floaters[1].kind) {
        return at(t.name, "a class is cut into one floater and one inverse floater");
    }
    for (const FloaterPiece& p : t.floaters) {
        if (std::string problem = pieceProblem(p); !problem.empty()) return problem;
    }
    const double pieces = t.floaters[0].balance + t.floaters[1].balance;
    if (std::abs(pieces - *t.balance) > halfCent) {
        return at(t.name,
                  "its floaters' balances add up to " + dollarsText(pieces) + ", not its " + dollarsText(*t.balance));
    }
    if (t.index.empty()) return at(t.name, "a class cut into floaters needs an index");
    if (!std::all_of(t.index.begin(), t.index.end(), [](double x) { return std::isfinite(x); })) {
        return at(t.name, "the index must be numbers");
    }
    return couponsAtEveryLevel(t);
}

std::string balancesProblem(const Deal& deal) {
    const double collateral = deal.collateral.balance;
    const Tranche* residual = nullptr;
    double held = 0.0;
    for (const Tranche& t : deal.tranches) {
        if (t.kind == TrancheKind::interestOnly) continue;
        if (t.kind == TrancheKind::residual) {
            if (residual) return at(t.name, "a deal has one residual, and " + residual->name + " is it");
            residual = &t;
            continue;
        }
        held += *t.balance;
        if (held > collateral + halfCent) {
            return at(t.name, "the balances to it add up to " + dollarsText(held) + ", above the collateral's " +
                                  dollarsText(collateral));
        }
    }
    const double left = collateral - held;
    if (!residual) {
        if (left <= halfCent) return {};
        return "the tranches hold " + dollarsText(held) + " of the collateral's " + dollarsText(collateral) +
               ": a residual class takes the rest";
    }
    if (residual->balance && std::abs(*residual->balance - left) > halfCent) {
        return at(residual->name, "its balance " + dollarsText(*residual->balance) + " is not the " +
                                      dollarsText(left) + " the other classes leave of the collateral");
    }
    return {};
}

std::string couponsProblem(const Deal& deal) {
    const PoolTerms& c = deal.collateral;
    double stripped = 0.0, principalOnly = 0.0;
    for (const Tranche& t : deal.tranches) {
        if (t.kind == TrancheKind::interestOnly) {
            stripped += t.coupon * t.balance.value_or(c.balance);
            if (stripped > c.netCoupon * c.balance * (1.0 + 1e-12)) {
                return at(t.name, "the IO strips take more interest than the collateral's " + percentText(c.netCoupon) +
                                      " % pays");
            }
        }
        if (t.kind == TrancheKind::principalOnly) principalOnly += *t.balance;
    }
    const double classes = c.balance - principalOnly - residualBalance(deal);
    if (classes <= halfCent) return {};
    // The share of the balance the classes hold only falls as the strips and
    // the residual keep theirs, so the first month is the tightest.
    const double payable = (c.netCoupon * c.balance - stripped) / classes;
    for (const Tranche& t : deal.tranches) {
        if (isClass(t.kind) && t.coupon > payable + 1e-9) {
            return at(t.name, "coupon " + percentText(t.coupon) + " % is above the " + percentText(payable) +
                                  " % the collateral pays on the classes' balances");
        }
    }
    return {};
}
}  // namespace

std::string dealProblem(const Deal& deal) {
    if (const std::string_view problem = poolTermsProblem(deal.collateral); !problem.empty()) {
        return "collateral: " + std::string(problem);
    }
    if (deal.tranches.empty()) return "a deal needs at least one tranche";
    if (std::string problem = namesProblem(deal); !problem.empty()) return problem;
    for (const Tranche& t : deal.tranches) {
        if (std::string problem = termsProblem(t); !problem.empty()) return problem;
        if (std::string problem = floatersProblem(t); !problem.empty()) return problem;
    }
    if (std::string problem = balancesProblem(deal); !problem.empty()) return problem;
    return couponsProblem(deal);
}

}  // namespace zembranox::engine

#pragma once
// The textbook collateral, 400,000,000 of a 7.5 % pass-through on loans of
// 8.125 % with 357 months left, 3 months old, and the deals the tests build
// on it: the same ones tests/reference/deal_figures.py computes.

#include "engine/deals/deal_waterfall.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace zembranox::engine::textbook {

inline PoolTerms collateral() { return {400e6, 8.125, 7.5, 357, 3}; }

inline Speed psa(double level) { return {SpeedUnit::psa, level, {}}; }

inline Tranche tranche(std::string name, TrancheKind kind, double balance, double coupon = 7.5,
                       std::vector<Speed> collar = {}) {
    Tranche t;
    t.name = std::move(name);
    t.kind = kind;
    t.balance = balance;
    t.coupon = coupon;
    t.collar = std::move(collar);
    return t;
}

inline Tranche sequential(std::string name, double balance) {
    return tranche(std::move(name), TrancheKind::sequential, balance);
}

// A 194.5M, B 36M, C 96.5M, D 73M, all 7.5 %, paid in turn.
inline Deal sequentialDeal() {
    return {collateral(),
            {sequential("A", 194.5e6), sequential("B", 36e6), sequential("C", 96.5e6), sequential("D", 73e6)}};
}

// The same with its last class an accrual class Z.
inline Deal accrualDeal() {
    Deal deal = sequentialDeal();
    deal.tranches[3] = tranche("Z", TrancheKind::accrual, 73e6);
    return deal;
}

// A PAC of 243.8M with a 90-300 PSA collar and its support of 156.2M.
inline Deal pacDeal() {
    return {collateral(),
            {tranche("P", TrancheKind::pac, 243.8e6, 7.5, {psa(90), psa(300)}),
             tranche("S", TrancheKind::support, 156.2e6)}};
}

// The LIBOR of the floaters' months, the last carrying on: a cap and a floor hold in months 7 and 8.
inline const std::vector<double> libor{5.5, 6.0, 6.5, 7.0, 8.0, 9.0, 9.8, 10.5, 6.0};

// The sequential deal with C cut into FL (LIBOR + 0.5, cap 10) and IFL (28.5 - 3 LIBOR, floor 0).
inline Deal floaterDeal() {
    Deal deal = sequentialDeal();
    Tranche& c = deal.tranches[2];
    c.floaters = {{"FL", FloaterKind::floater, 72.375e6, 0.5, 1.0, 0.0, 10.0},
                  {"IFL", FloaterKind::inverse, 24.125e6, 28.5, 3.0, 0.0, 28.5}};
    c.index = libor;
    return deal;
}

// An IO of 1.5 % on the collateral, a PO of 40M, A 200M and B 150M at 6 %, a residual of what is left.
inline Deal stripDeal() {
    return {collateral(),
            {tranche("IO", TrancheKind::interestOnly, 400e6, 1.5), tranche("PO", TrancheKind::principalOnly, 40e6, 0.0),
             tranche("A", TrancheKind::sequential, 200e6, 6.0), tranche("B", TrancheKind::sequential, 150e6, 6.0),
             tranche("R", TrancheKind::residual, 10e6, 0.0)}};
}

inline DealFlows flowsAt(const Deal& deal, const Speed& speed) {
    DealFlows flows;
    DealWaterfall(deal).run(flows, *speedModel(speed));
    return flows;
}

inline const TrancheFlows& named(const DealFlows& flows, const std::string& name) {
    for (const TrancheFlows& t : flows.tranches) {
        if (t.name == name) return t;
    }
    throw std::invalid_argument(name);
}

}  // namespace zembranox::engine::textbook

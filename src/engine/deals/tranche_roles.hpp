#pragma once
// What each kind of tranche is in the deal's arithmetic: the classes share
// the collateral's principal by the waterfall and are paid coupons on their
// balances; the strips take fixed shares; the residual takes what is left.

#include "engine/deals/deal.hpp"

namespace zembranox::engine {

inline bool isClass(TrancheKind kind) {
    return kind == TrancheKind::sequential || kind == TrancheKind::support || kind == TrancheKind::accrual ||
           kind == TrancheKind::pac || kind == TrancheKind::tac;
}

// The balance a residual holds: what the classes and the principal-only
// strips leave of the collateral; 0 without a residual.
inline double residualBalance(const Deal& deal) {
    double held = 0.0;
    bool residual = false;
    for (const Tranche& t : deal.tranches) {
        if (t.kind == TrancheKind::residual) residual = true;
        if (isClass(t.kind) || t.kind == TrancheKind::principalOnly) held += t.balance.value_or(0.0);
    }
    return residual && held < deal.collateral.balance ? deal.collateral.balance - held : 0.0;
}

}  // namespace zembranox::engine

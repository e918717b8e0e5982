#include "engine/deals/deal.hpp"

#include <algorithm>

namespace zembranox::engine {

double floaterCoupon(const FloaterPiece& piece, double index) {
    const double slope = piece.kind == FloaterKind::floater ? piece.multiplier : -piece.multiplier;
    return std::min(std::max(piece.margin + slope * index, piece.floor), piece.cap);
}

}  // namespace zembranox::engine

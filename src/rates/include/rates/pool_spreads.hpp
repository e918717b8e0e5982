#pragma once
// A pool's spreads to a curve, as a desk quotes them, from its flows (a
// pass-through's at a speed, those under defaults, a tranche's) bought at a
// clean price per 100 of current face at settlement: the Z-spread of the
// flows, each on the curve at its payment date, against the full price; and
// the spread to the curve, the pool's bond-equivalent yield less the
// curve's benchmark par yield at the pool's average life. Both in basis points.

#include "engine/conventions/settlement.hpp"
#include "engine/flows/cash_flows.hpp"
#include "engine/pricing/pool_pricing.hpp"
#include "rates/curve.hpp"

namespace zembranox::rates {

struct PoolSpreads {
    double zSpread = 0.0;
    double spreadToCurve = 0.0;
    engine::PoolPricing pricing;  // at the price, by the standard formulas
};

struct PoolAtSpread {
    double price = 0.0;    // clean, per 100 of current face
    double accrued = 0.0;  // per 100 of current face
};

// std::invalid_argument for a settlement, price or compounding that is
// refused; engine::ArithmeticFailure when no spread or yield gives the price.
PoolSpreads poolSpreads(const engine::CashFlows& flows, double netCoupon, const engine::Settlement& settlement,
                        double cleanPrice, const Curve& curve, Compounding compounding);
PoolAtSpread priceAtPoolZSpread(const engine::CashFlows& flows, double netCoupon, const engine::Settlement& settlement,
                                double zSpreadBp, const Curve& curve, Compounding compounding);

}  // namespace zembranox::rates

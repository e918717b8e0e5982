#pragma once
// A pool priced as a desk prices it: from settlement, with the stated delay,
// 30/360, per 100 of current face. One quote in (a clean price, a
// bond-equivalent yield or a mortgage yield) and every figure out; at a
// prepayment model alone, or with defaults too (losses never reach the
// holder), or for any flows already made.

#include "engine/conventions/settlement.hpp"
#include "engine/flows/default_flows.hpp"
#include "engine/flows/pool_terms.hpp"
#include "engine/flows/prepayment_model.hpp"
#include "engine/pricing/yield_pricing.hpp"

#include <string_view>

namespace zembranox::engine {

enum class QuoteKind {
    price,                // clean, per 100 of current face
    bondEquivalentYield,  // percent, semi-annual
    mortgageYield,        // percent, monthly-compounded
};

struct PoolQuote {
    QuoteKind kind = QuoteKind::price;
    double value = 0.0;
};

struct PoolPricing {
    double price = 0.0;                // clean, per 100 of current face
    double accrued = 0.0;              // per 100 of current face
    double cost = 0.0;                 // dollars: current face x (price + accrued) / 100
    double accruedInterest = 0.0;      // dollars
    double bondEquivalentYield = 0.0;  // percent
    double mortgageYield = 0.0;        // percent
    YieldMeasures measures;            // at the yield, from settlement
    EffectiveMeasures effective;       // from prices at the yield -/+ the shift, at the same speed
};

// Empty when the quote or the shift can be priced; what the functions below throw otherwise.
std::string_view poolQuoteProblem(const PoolQuote& quote);
std::string_view shiftProblem(double shiftBp);

// std::invalid_argument for terms, settlement, quote or shift that their
// problem functions refuse; engine::ArithmeticFailure when a figure
// overflows or no yield gives the price.
PoolPricing pricePool(const PoolTerms& terms, const PrepaymentModel& prepayment, const Settlement& settlement,
                      const PoolQuote& quote, double shiftBp = 10.0);
PoolPricing priceWithDefaults(const DefaultTerms& terms, const PrepaymentModel& prepayment,
                              const Settlement& settlement, const PoolQuote& quote, double shiftBp = 10.0);
// Flows already made, from their first month; the accrued interest is the
// net coupon's from the first of the month to settlement.
PoolPricing priceFlows(const CashFlows& flows, double netCoupon, const Settlement& settlement, const PoolQuote& quote,
                       double shiftBp = 10.0);

}  // namespace zembranox::engine

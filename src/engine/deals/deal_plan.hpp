#pragma once
// A deal laid out for its waterfall: its classes in the order of the list,
// the scheduled bands with their scheduled balances, the order the rest of
// the principal takes, the strips' shares and what each holder is paid from.

#include "engine/deals/deal_waterfall.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace zembranox::engine {

struct PlannedClass {
    std::size_t tranche = 0;  // in the deal's list
    double balance = 0.0;     // original
    double coupon = 0.0;      // monthly, a fraction
    bool accrual = false;
};

struct ScheduleBand {
    std::vector<std::size_t> members;  // classes, in the order of the list
    std::vector<Speed> collar;
    std::vector<double> scheduled;  // the band's scheduled balance after month k at [k]; [0] what it holds
};

enum class HeldSource { wholeClass, floaterPiece, interestOnly, principalOnly, residual };

struct Held {
    HeldSource source = HeldSource::wholeClass;
    std::size_t tranche = 0;
    std::size_t klass = 0;  // a class or a piece's parent, in the plan's classes
    std::size_t piece = 0;  // a piece, in its parent's floaters
    double share = 0.0;     // a piece's or a principal-only strip's, of its parent or the collateral
};

struct DealWaterfall::Plan {
    Deal deal;
    std::vector<PlannedClass> classes;
    std::vector<ScheduleBand> bands;  // in priority: the PACs', then the TACs', each at its first class
    std::vector<std::size_t> rest;    // sequential, support and accrual classes
    double residualBalance = 0.0;
    std::vector<Held> held;
    std::vector<double> principalOnlyShares;  // of the collateral
    double rounding = 0.0;  // an amount this small is the arithmetic's, not the deal's: 1e-12 of the collateral
};

// The plan of a deal; std::invalid_argument as DealWaterfall's constructor.
std::unique_ptr<const DealWaterfall::Plan> makePlan(Deal deal);

// The principal the principal-only strips take in a month of the collateral,
// whose balance goes from `before` to `after`: each keeps its share of it.
double stripPrincipal(const DealWaterfall::Plan& plan, double before, double after);

// The bands and their schedules; std::invalid_argument for one its schedule
// does not retire.
std::vector<ScheduleBand> scheduleBands(const DealWaterfall::Plan& plan);

}  // namespace zembranox::engine

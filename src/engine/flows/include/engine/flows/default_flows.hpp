#pragma once
// The month-by-month flows of a pool some of whose loans default, in the
// market's standard form. Within a month the defaults come first, a share of
// the performing balance at the end of the month before, ahead of its
// scheduled amortisation; the survivors amortise; the voluntary prepayments
// are a share of that prior balance after the month's scheduled amortisation,
// never so large that amortisation, defaults and prepayments together pass
// it. A defaulted loan is liquidated a fixed number of months later at a loss
// of a share of its balance at default; meanwhile it sits in foreclosure,
// amortising on schedule when the servicer advances principal and interest.
// No loan defaults in the last months before maturity that would not leave
// time to liquidate it. Everything in double, dollars and percent.

#include "engine/conventions/speed.hpp"
#include "engine/flows/cash_flows.hpp"
#include "engine/flows/pool_terms.hpp"
#include "engine/flows/prepayment_model.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace zembranox::engine {

struct DefaultTerms {
    PoolTerms pool;  // its balance performing at the start
    DefaultRate defaults;
    int liquidationLag = 0;  // months from default to liquidation
    double severity = 0.0;   // percent of the balance at default lost
    bool advanced = true;    // the servicer advances principal and interest on defaulted loans
};

struct DefaultFlowMonth {
    int month = 0;
    double performingBalance = 0.0;  // at the month's end
    double newDefaults = 0.0;
    double foreclosure = 0.0;        // defaulted, not yet liquidated, at the month's end
    double expectedAmortization = 0.0;
    double actualAmortization = 0.0;
    double voluntaryPrepayment = 0.0;
    double amortizationFromDefaults = 0.0;
    double liquidatedBalance = 0.0;  // the defaulted balance liquidated this month
    double recovery = 0.0;
    double loss = 0.0;
    double expectedInterest = 0.0;
    double interestLost = 0.0;
    double actualInterest = 0.0;
    double principalPaid = 0.0;  // to the investor: amortisation (expected if advanced), prepayment, recovery
    double interestPaid = 0.0;   // expected interest if advanced, actual if not
    double cashFlow = 0.0;
};

struct DefaultFlowTotals {
    int months = 0;  // through the last month with a balance left
    double newDefaults = 0.0;
    double expectedAmortization = 0.0;
    double actualAmortization = 0.0;
    double voluntaryPrepayment = 0.0;
    double amortizationFromDefaults = 0.0;
    double liquidatedBalance = 0.0;
    double recovery = 0.0;
    double loss = 0.0;
    double expectedInterest = 0.0;
    double interestLost = 0.0;
    double actualInterest = 0.0;
    double principalPaid = 0.0;
    double interestPaid = 0.0;
    double cashFlow = 0.0;
    double cumulativeDefaultRate = 0.0;  // defaults, percent of the starting balance
    double cumulativeLossRate = 0.0;     // losses, percent of the starting balance
};

// Each figure of a month and of the totals under the name the tools write it by.
template <typename Figures>
struct FlowField {
    std::string_view name;
    double Figures::*figure;
};

inline constexpr std::array<FlowField<DefaultFlowMonth>, 16> defaultFlowMonthFields{{
    {"performing_balance", &DefaultFlowMonth::performingBalance},
    {"new_defaults", &DefaultFlowMonth::newDefaults},
    {"foreclosure", &DefaultFlowMonth::foreclosure},
    {"expected_amortization", &DefaultFlowMonth::expectedAmortization},
    {"actual_amortization", &DefaultFlowMonth::actualAmortization},
    {"voluntary_prepayment", &DefaultFlowMonth::voluntaryPrepayment},
    {"amortization_from_defaults", &DefaultFlowMonth::amortizationFromDefaults},
    {"liquidated_balance", &DefaultFlowMonth::liquidatedBalance},
    {"recovery", &DefaultFlowMonth::recovery},
    {"loss", &DefaultFlowMonth::loss},
    {"expected_interest", &DefaultFlowMonth::expectedInterest},
    {"interest_lost", &DefaultFlowMonth::interestLost},
    {"actual_interest", &DefaultFlowMonth::actualInterest},
    {"principal_paid", &DefaultFlowMonth::principalPaid},
    {"interest_paid", &DefaultFlowMonth::interestPaid},
    {"cash_flow", &DefaultFlowMonth::cashFlow},
}};

// Every flow of a month summed; the balances are not flows.
inline constexpr std::array<FlowField<DefaultFlowTotals>, 16> defaultFlowTotalFields{{
    {"new_defaults", &DefaultFlowTotals::newDefaults},
    {"expected_amortization", &DefaultFlowTotals::expectedAmortization},
    {"actual_amortization", &DefaultFlowTotals::actualAmortization},
    {"voluntary_prepayment", &DefaultFlowTotals::voluntaryPrepayment},
    {"amortization_from_defaults", &DefaultFlowTotals::amortizationFromDefaults},
    {"liquidated_balance", &DefaultFlowTotals::liquidatedBalance},
    {"recovery", &DefaultFlowTotals::recovery},
    {"loss", &DefaultFlowTotals::loss},
    {"expected_interest", &DefaultFlowTotals::expectedInterest},
    {"interest_lost", &DefaultFlowTotals::interestLost},
    {"actual_interest", &DefaultFlowTotals::actualInterest},
    {"principal_paid", &DefaultFlowTotals::principalPaid},
    {"interest_paid", &DefaultFlowTotals::interestPaid},
    {"cash_flow", &DefaultFlowTotals::cashFlow},
    {"cumulative_default_rate", &DefaultFlowTotals::cumulativeDefaultRate},
    {"cumulative_loss_rate", &DefaultFlowTotals::cumulativeLossRate},
}};

// A pool's months under defaults: each month's figures, their totals, and
// what the holder is paid (amortisation, expected if advanced; voluntary
// prepayments; recoveries; interest, expected if advanced, on the performing
// balance alone if not), the balance being the performing and foreclosed.
struct DefaultRun {
    std::vector<DefaultFlowMonth> months;  // every month of the WAM
    DefaultFlowTotals totals;
    CashFlows holder;
};

// The MDR, percent, the default rate gives in `month` of the flows (1 for the first).
double defaultMdr(const DefaultTerms& terms, int month);

// What is wrong with the terms, in a sentence; empty when they can be run.
std::string_view defaultTermsProblem(const DefaultTerms& terms);
// The totals run to the last month with a balance left: what follows is
// rounding, though pricing counts it. std::invalid_argument for refused terms.
void defaultFlows(DefaultRun& run, const DefaultTerms& terms, const PrepaymentModel& prepayment,
                  const RatePath& path = {});

}  // namespace zembranox::engine

#pragma once
// Desk figures: what a pool analyst reads of the program's loan before
// buying, beside its implied annual prepayment. One header for callers such
// as a CSV tool or a Python binding. Every function is pure and shares
// nothing between threads.
//
// Terms and speeds (desk_terms.hpp, and the market's speed.hpp)
//   DeskTerms{loan, netRate, age}: the five LoanTerms, and for the monthly model
//   the net rate passed on (a single, percent; the stated rate when empty) and
//   the loans' age in months before the first month (0 unless given). A speed
//   is the program's annual convention (its year-end prepayment, percent,
//   taken as a single) or one of the market's (SMM, CPR, PSA, a vector of
//   SMMs). The annual model is the program's: the whole payment is the
//   investor's, so it reads neither the net rate nor the age.
//
// Figures at one speed (desk_figures.hpp)
//   deskFigures(terms, speed [, yieldPercent]): the yield at the price paid
//   (the search's, two decimals; `found` false where the search would show
//   its limit box), its bond-equivalent yield, the price at the yield
//   (dollars and percent of the balance), the average life and the Macaulay
//   and modified durations in years. The yield is the required yield unless given.
//
// Implied speeds (desk_implied_speed.hpp)
//   impliedCpr(terms), impliedPsa(terms), impliedSpeeds(terms): the standard
//   search for the monthly model's speed at which the price paid returns the
//   required yield, rounded half up to 0.01 CPR or 0.1 PSA, or a verdict.
//
// The price/yield table (price_yield_table.hpp)
//   priceYieldTable(terms, pricePercents, speeds): the yield in each cell, and
//   per speed the average life, the modified duration at the required yield
//   and the year-end balances as a percent of the principal.
//
// A row that asks for several of these at the required yield works the
// loan's powers out once with deskPowers and hands them to the overloads of
// deskFigures and impliedSpeeds that take them: the same figures to the bit.
// Underneath, for callers that want the flows: buildDeskFlows (desk_flows.hpp)
// and the measures of any monthly flows (desk_measures.hpp). An overflow in
// any figure throws engine::ArithmeticFailure.
//
// Single and double: the terms are the program's singles, widened where they
// meet doubles, and the coupon of both models is the program's monthly rate
// (rate / 1200 divided in single, widened); everything else is double.

#include "engine/desk/desk_figures.hpp"
#include "engine/desk/desk_flows.hpp"
#include "engine/desk/desk_implied_speed.hpp"
#include "engine/desk/desk_measures.hpp"
#include "engine/desk/desk_terms.hpp"
#include "engine/desk/price_yield_table.hpp"

#pragma once
// The level payment and the monthly cash flows of the loan under a trial
// annual prepayment rate.

#include "engine/annual/schedule.hpp"
#include "engine/annual/loan_terms.hpp"

namespace zembranox::engine {

// statedRate / 1200 divided in single precision, then widened.
double monthlyRate(float statedRate);
// balance / (1 - (1 + i)^(-months)) * i, unrounded.
double levelPayment(double balance, double monthlyRate, double months);
// Fills the schedule for `trial` percent a year; returns the count of flows, n + 1.
int buildSchedule(Schedule& schedule, const LoanTerms& terms, double monthlyRate, float trial);

}  // namespace zembranox::engine

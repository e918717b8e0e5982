#pragma once
// The market's monthly and annual rates, in percent and in double:
// (1 - monthly/100)^12 = 1 - annual/100, between SMM and CPR as between MDR
// and CDR; the PSA ramp and the SDA curve, which read the loans' MONTH (the
// month in which their age goes from MONTH - 1 to MONTH, counted from
// origination, not from the pool's issue); and the ABS convention of
// asset-backed pools. Every rule of these conventions is written here once.

namespace zembranox::engine {

// The month the PSA ramp reaches its level (and the SDA curve its peak).
inline constexpr int rampEndMonth = 30;

// SMM from CPR, MDR from CDR; an annual rate above 100 counts as 100.
double monthlyFromAnnual(double annualPercent);
// CPR from SMM, CDR from MDR; a negative monthly rate gives a negative annual one.
double annualFromMonthly(double monthlyPercent);

// CPR of `psa` percent of the ramp: 0.2 % a month of age to 6 % at MONTH 30,
// level after; months before the first count as the first; capped at 100.
double psaCpr(double psa, int month);
// CDR of `sda` percent of the standard default curve: 0.02 % a month of age to
// 0.60 % at MONTH 30, level to 60, down 0.0095 % a month to 0.03 % at 120,
// level after; capped at 100.
double sdaCdr(double sda, int month);

// X % ABS prepays, each month, X % of the loans first in the pool: SMM =
// 100 ABS / (100 - ABS (MONTH - 1)), 100 from the month the pool has gone.
double smmFromAbs(double abs, int month);
double absFromSmm(double smm, int month);

}  // namespace zembranox::engine

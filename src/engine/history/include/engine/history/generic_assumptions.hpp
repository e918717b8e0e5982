#pragma once
// What a pool's record lacks, filled the way the market's generic assumptions
// fill it: the WAM and WALA carried forward from their as-of date, a loan age
// calculated from the terms when none is published, and a WAC from the net
// coupon and the programme's servicing spread. Whole months throughout.

#include "engine/history/factor_speeds.hpp"

#include <optional>
#include <string_view>

namespace zembranox::engine {

// The published WAM less the months since its as-of date, never beyond the
// months to the pool's final maturity; that time itself when none is published.
int updatedWam(std::optional<int> reportedWam, int monthsSinceAsOf, int monthsToMaturity);
// The published WALA plus the months since its as-of date.
int updatedWala(int reportedWala, int monthsSinceAsOf);

// Without a published age: the loans' age when the pool formed (original
// maturity less original WAM) plus the months since, never more than the
// original maturity less the current WAM. Without an original WAM, the
// original maturity less the current WAM.
int calculatedLoanAge(int originalMaturity, std::optional<int> originalWam, int monthsSinceFormation, int currentWam);

// An age that with the WAM would overrun the original term (360 or 180) is
// taken as the term less the WAM.
int ageWithinTerm(int wala, int wam, int originalTerm);

enum class Programme { ginnieI, ginnieII, fannieMae, freddieMac };

// The servicing and guarantee spread assumed when a pool's WAC is missing, in percent.
double servicingSpread(Programme programme);
// The gross coupon (WAC) assumed from the net coupon, in percent.
double assumedWac(double netCoupon, Programme programme);
// "GNMA I", "GNMA II", "FNMA", "FHLMC" and their spelled-out names, in any case; empty otherwise.
std::optional<Programme> programmeNamed(std::string_view name);

// What a pool's record may carry beside its factors to fill its gaps.
struct RecordExtras {
    std::optional<int> originalMaturity;  // the loans' term at origination: 360, 180...
    std::optional<double> netCoupon;      // percent
    std::optional<Programme> programme;
};

// A WAC that is not a number is assumed from the net coupon and the
// programme; a missing age is the calculated loan age from the original
// maturity (the pool's original WAM being its record's original term, and as
// many months gone since its formation as its WAM has fallen); an age that
// with the WAM overruns the original maturity is cut to it.
void fillGenericAssumptions(PoolRecord& pool, const RecordExtras& extras);

}  // namespace zembranox::engine

#pragma once
// The one shape of cash flows: what a holder is paid month by month, and
// what is left. Every generator fills it (a pass-through, a pool with
// defaults, the desk's loans, a deal's tranches) and everything that prices,
// times or sums flows reads it. A month's balance is the one before it, plus
// what accrued, less the principal paid. All double, dollars.

#include <cstddef>
#include <vector>

namespace zembranox::engine {

struct CashFlowMonth {
    double balance = 0.0;    // left at the month's end
    double scheduled = 0.0;  // scheduled principal paid
    double prepaid = 0.0;    // voluntary prepayments paid
    double recovered = 0.0;  // what the liquidation of defaulted loans recovered
    double interest = 0.0;   // interest paid to the holder
    double accrued = 0.0;    // interest added to the balance instead of paid (an accrual class's)
    double servicing = 0.0;  // interest the loans pay beyond the holder's
    double principal = 0.0;  // every principal paid: scheduled, prepaid and recovered
    double cashFlow = 0.0;   // principal and interest
};

struct CashFlows {
    double startBalance = 0.0;          // before the first month
    std::vector<CashFlowMonth> months;  // month k, counted from 1, at k - 1

    int count() const { return static_cast<int>(months.size()); }
    const CashFlowMonth& month(int k) const { return months[static_cast<std::size_t>(k - 1)]; }
    // The balance at the start of month k.
    double balanceBefore(int k) const { return k == 1 ? startBalance : month(k - 1).balance; }
};

}  // namespace zembranox::engine

#pragma once
// The figures the tools write for a loan, in the order of their columns:
// the result's, then the desk's. Their rules are in figure_table.hpp.

namespace zembranox::records {

enum class Figure {
    payment, yieldNoPrepay, yieldTwoPayments, outcome, impliedPrepay, trials, message,
    averageLife, modifiedDuration, bondEquivalentYield, impliedCpr, impliedPsa, averageLifeCpr, deskMessage,
};

}  // namespace zembranox::records

#pragma once
// The schedule of one trial prepayment rate: fixed arrays that live for the
// whole run and are cleared, never released.

#include <array>

namespace zembranox::engine {

struct Schedule {
    std::array<double, 361> monthFlow{};        // money received in month k; index 0 unused
    std::array<double, 361> monthEndBalance{};  // written at year ends and in left-over months
    std::array<double, 362> irrFlows{};         // -price, then monthFlow(1..n)

    // Every element to 0.0, in the order monthEndBalance, monthFlow, irrFlows.
    void clear() {
        monthEndBalance.fill(0.0);
        monthFlow.fill(0.0);
        irrFlows.fill(0.0);
    }
};

}  // namespace zembranox::engine

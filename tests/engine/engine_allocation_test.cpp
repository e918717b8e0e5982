// Counts every allocation of the binary, so a test can show that the engine's
// work allocates nothing at all: the annual model's analysis, which a batch
// runs once a loan, and the history's speeds from factors. The pool, default
// and desk functions are left out: their flows are vectors as long as the
// terms, by design.
#include "engine/annual/loan_analysis.hpp"
#include "engine/annual/year_table.hpp"
#include "engine/history/period_speed.hpp"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zembranox::engine {
namespace {

class SilentObserver final : public AnalysisObserver {
public:
    void checkpoint() override {}
    void trialEvaluated(float, double) override { ++trials; }
    void redraw(float, double) override {}
    int trials = 0;
};

TEST(EngineAllocation, TheWholeAnalysisAllocatesNothing) {
    const engine::LoanTerms terms{100000, 9.5f, 300, 8.37f, 105000};
    Schedule schedule;
    SilentObserver observer;
    const long before = allocations.load();
    const LoanAnalysis analysis = analyseLoan(terms, schedule, observer);
    const YearTable table = yearEndsAtSpeed(terms, analysis.impliedPrepay, schedule);
    const long during = allocations.load() - before;
    EXPECT_EQ(during, 0);
    // The work really ran: the worked example's payment, baselines and search.
    EXPECT_EQ(analysis.end, AnalysisEnd::result);
    EXPECT_EQ(analysis.payment, 873.70);
    EXPECT_EQ(analysis.yieldNoPrepay, 8.90);
    EXPECT_EQ(analysis.impliedPrepay, 13.3f);
    EXPECT_EQ(observer.trials, 11);
    EXPECT_EQ(table.count, 25);
}

// Speeds from factors iterate on the stack: no allocation either.
TEST(EngineAllocation, FactorSpeedsAllocateNothing) {
    const std::array pools{PoolRecord{9.5, 359, 344, 16, 0.85150625, 0.84732282, 1e6},
                           PoolRecord{8.0, 360, 300, 60, 0.6, 0.58, 2e6}};
    std::array<FactorSpeedEnd, 2> verdicts{};
    const long before = allocations.load();
    const FactorSpeed one = factorSpeed(pools[0], 1);
    const PeriodSpeed group = periodSpeed(pools, 1, verdicts);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_TRUE(one.psa && group.psa);
}

}  // namespace
}  // namespace zembranox::engine

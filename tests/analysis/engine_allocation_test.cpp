// Counts every allocation of the binary, so a test can show that the engine's
// work allocates nothing at all.
#include "analysis/baseline_yields.hpp"
#include "analysis/cash_flow_schedule.hpp"
#include "analysis/prepay_search.hpp"

#include <gtest/gtest.h>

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

namespace zembranox::analysis {
namespace {

class SilentObserver final : public SearchObserver {
public:
    void checkpoint() override {}
    void trialEvaluated(float, double) override { ++trials; }
    void redraw(float, double) override {}
    int trials = 0;
};

TEST(EngineAllocation, BaselinesAndWholeSearchAllocateNothing) {
    const entry::LoanTerms terms{100000, 9.5f, 300, 8.37f, 105000};
    Schedule schedule;
    SilentObserver observer;
    const long before = allocations.load();
    const double payment = levelPayment(terms.principalBalance, monthlyRate(terms.statedRate), terms.remainingMonths);
    const auto noPrepay = yieldNoPrepay(terms, payment);
    const auto twoPayments = yieldTwoPayments(terms);
    const SearchOutcome outcome = runPrepaySearch(schedule, terms, observer);
    const long during = allocations.load() - before;
    EXPECT_EQ(during, 0);
    // The work really ran.
    EXPECT_TRUE(noPrepay && twoPayments);
    EXPECT_EQ(outcome.impliedPrepay, 13.3f);
    EXPECT_EQ(observer.trials, 11);
}

}  // namespace
}  // namespace zembranox::analysis

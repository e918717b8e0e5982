#include "engine/annual/analysis_observer.hpp"
#include "engine/annual/loan_analysis.hpp"
#include "engine/annual/year_table.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace zembranox::engine {
namespace {

// At the implied rate the runoff is the year table the analysis kept.
TEST(YearEndsAtSpeed, AtTheImpliedRateIsTheAnalysisTable) {
    const LoanTerms workedExample{100000, 9.5f, 300, 8.37f, 105000};
    auto schedule = std::make_unique<Schedule>();
    QuietObserver quiet;
    const LoanAnalysis analysis = analyseLoan(workedExample, *schedule, quiet);
    const YearTable kept = yearTable(workedExample, *schedule);
    const YearTable table = yearEndsAtSpeed(workedExample, analysis.impliedPrepay, *schedule);
    ASSERT_EQ(table.count, kept.count);
    for (int i = 0; i < table.count; ++i) {
        EXPECT_EQ(table.rows[i].endingBalance, kept.rows[i].endingBalance) << "year " << i + 1;
    }
    // With no prepayment the balance falls more slowly every year.
    const YearTable slow = yearEndsAtSpeed(workedExample, 0.0f, *schedule);
    EXPECT_GT(slow.rows[0].endingBalance, table.rows[0].endingBalance);
    EXPECT_THROW(yearEndsAtSpeed(workedExample, 100.5f, *schedule), std::invalid_argument);
    EXPECT_THROW(yearEndsAtSpeed({100000, 9.5f, 59, 8.37f, 105000}, 10.0f, *schedule), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::engine

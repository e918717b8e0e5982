#include "records/loan_figures.hpp"
#include "records/parallel_analysis.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace zembranox::records {
namespace {

// A book of loans along the yields that the worked example's terms can reach.
std::vector<engine::LoanTerms> book(int size) {
    std::vector<engine::LoanTerms> loans;
    for (int i = 0; i < size; ++i) loans.push_back({100000, 9.5f, 300, 7.0f + 0.01f * static_cast<float>(i % 180), 105000});
    return loans;
}

TEST(ParallelAnalysis, ManyThreadsGiveWhatOneGives) {
    const std::vector<engine::LoanTerms> loans = book(500);
    std::vector<LoanFigures> alone(loans.size()), together(loans.size());
    forEachInParallel(loans.size(), 1, [&](std::size_t i, engine::Schedule& s) { alone[i] = analyseTerms(loans[i], s); });
    forEachInParallel(loans.size(), 8, [&](std::size_t i, engine::Schedule& s) { together[i] = analyseTerms(loans[i], s); });
    for (std::size_t i = 0; i < loans.size(); ++i) {
        EXPECT_EQ(together[i].outcome, alone[i].outcome) << i;
        EXPECT_EQ(together[i].impliedPrepay, alone[i].impliedPrepay) << i;
        EXPECT_EQ(together[i].trials, alone[i].trials) << i;
    }
}

TEST(ParallelAnalysis, AFailureInOneLoanReachesTheCaller) {
    EXPECT_THROW(forEachInParallel(1000, 4,
                                   [](std::size_t i, engine::Schedule&) {
                                       if (i == 700) throw std::runtime_error("loan 700");
                                   }),
                 std::runtime_error);
}

}  // namespace
}  // namespace zembranox::records

#include "records/loan_figures.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace zembranox::records {
namespace {

struct FiguresCase {
    const char* name;
    engine::LoanTerms terms;
    Outcome outcome;
    std::string message;
    std::optional<double> payment;
    std::optional<float> impliedPrepay;
    int trials;
};

void PrintTo(const FiguresCase& c, std::ostream* out) { *out << c.name; }

class FiguresTest : public ::testing::TestWithParam<FiguresCase> {};

// The loans are the worked example of the README and the boxes of the
// interactive program; every figure here is one its screens show.
TEST_P(FiguresTest, NameHowTheAnalysisEndedAndKeepItsFigures) {
    const FiguresCase& c = GetParam();
    auto schedule = std::make_unique<engine::Schedule>();
    const LoanFigures figures = analyseTerms(c.terms, *schedule);
    EXPECT_EQ(figures.outcome, c.outcome);
    EXPECT_EQ(figures.message, c.message);
    EXPECT_EQ(figures.payment, c.payment);
    EXPECT_EQ(figures.impliedPrepay, c.impliedPrepay);
    EXPECT_EQ(figures.trials, c.trials);
    EXPECT_EQ(figures.trialCount, c.trials);
}

INSTANTIATE_TEST_SUITE_P(
    Loans, FiguresTest,
    ::testing::Values(
        FiguresCase{"worked_example", {100000, 9.5f, 300, 8.37f, 105000}, Outcome::result, "", 873.70, 13.3f, 11},
        FiguresCase{"unattainable", {100000, 9.5f, 360, 10.5f, 90000}, Outcome::yieldUnattainable,
                    "Yield Unattainable !", 840.85, std::nullopt, 0},
        FiguresCase{"unable_to_solve", {100000, 9.5f, 360, 20.68f, 90000}, Outcome::unableToSolve,
                    "UNABLE TO SOLVE !", 840.85, std::nullopt, 9},
        FiguresCase{"limit_no_prepay", {100000, 9.5f, 60, 5, 130000}, Outcome::irrExceedsLimit,
                    "IRR EXCEEDS LIMIT: yield with no prepayment", 2100.19, std::nullopt, 0},
        FiguresCase{"limit_two_payments", {100000, 9.5f, 360, 10, 20000}, Outcome::irrExceedsLimit,
                    "IRR EXCEEDS LIMIT: yield with two payments", 840.85, std::nullopt, 0},
        FiguresCase{"refused", {100000, 9.5f, 59, 8.37f, 105000}, Outcome::refused,
                    "remaining life must be 60 to 360 months", std::nullopt, std::nullopt, 0},
        FiguresCase{"discount_required", {100000, 9.5f, 300, 10, 100000}, Outcome::refused,
                    "Yield > Coupon: Discount purchase required!", std::nullopt, std::nullopt, 0}));

// The worked example's trials in the order of the search, and its year table:
// 25 whole years, the last paid off.
TEST(LoanFigures, KeepsEveryTrialAndTheYearEnds) {
    auto schedule = std::make_unique<engine::Schedule>();
    const LoanFigures figures = analyseTerms({100000, 9.5f, 300, 8.37f, 105000}, *schedule);
    ASSERT_EQ(figures.trialCount, 11);
    EXPECT_EQ(figures.trialList[0].rate, 50.0f);
    EXPECT_EQ(figures.trialList[0].yield, 6.70);
    EXPECT_EQ(figures.trialList[10].rate, 13.3f);
    EXPECT_EQ(figures.trialList[10].yield, 8.36);
    EXPECT_EQ(figures.yieldNoPrepay, 8.90);
    EXPECT_EQ(figures.yieldTwoPayments, 0.0);
    EXPECT_EQ(figures.yearEnds.count, 25);
    EXPECT_EQ(figures.yearEnds.rows[24].endingBalance, 0.0);
}

TEST(LoanFigures, OutcomesHaveTheirNames) {
    EXPECT_EQ(outcomeName(Outcome::result), "result");
    EXPECT_EQ(outcomeName(Outcome::yieldUnattainable), "yield-unattainable");
    EXPECT_EQ(outcomeName(Outcome::irrExceedsLimit), "irr-exceeds-limit");
    EXPECT_EQ(outcomeName(Outcome::invalid), "invalid");
}

}  // namespace
}  // namespace zembranox::records

#include "records/figure_table.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace zembranox::records {
namespace {

std::vector<std::string> texts(const LoanFigures& figures) {
    std::vector<std::string> all;
    for (const FigureRule& rule : figureRules(false)) all.push_back(figureText(rule, figureValue(rule, figures, nullptr)));
    return all;
}

// The worked example's figures as its screens show them, without separators;
// the limit box shows a payment and nothing after it; a refused loan has no
// figure at all, not even a count of trials.
TEST(FigureTable, AsTheScreensShowThemAndEmptyWhereNeverComputed) {
    auto schedule = std::make_unique<engine::Schedule>();
    EXPECT_EQ(texts(analyseTerms({100000, 9.5f, 300, 8.37f, 105000}, *schedule)),
              (std::vector<std::string>{"873.70", "8.90", "0.00", "result", "13.3", "11", ""}));
    EXPECT_EQ(texts(analyseTerms({100000, 9.5f, 60, 5, 130000}, *schedule)),
              (std::vector<std::string>{"2100.19", "", "", "irr-exceeds-limit", "", "0",
                                        "IRR EXCEEDS LIMIT: yield with no prepayment"}));
    EXPECT_EQ(texts(analyseTerms({100000, 9.5f, 59, 8.37f, 105000}, *schedule)),
              (std::vector<std::string>{"", "", "", "refused", "", "", "remaining life must be 60 to 360 months"}));
}

// A number is the value its text reads back as: 13.3f is 13.3, not
// 13.300000190734863, so that JSON and Python show the screen's digits.
TEST(FigureTable, NumbersAreTheValuesOfTheirTexts) {
    auto schedule = std::make_unique<engine::Schedule>();
    const LoanFigures figures = analyseTerms({100000, 9.5f, 300, 8.37f, 105000}, *schedule);
    EXPECT_EQ(figureValue(ruleOf(Figure::impliedPrepay), figures, nullptr).number, 13.3);
    EXPECT_EQ(figureValue(ruleOf(Figure::payment), figures, nullptr).number, 873.7);
    EXPECT_EQ(figureValue(ruleOf(Figure::trials), figures, nullptr).number, 11.0);
    // Without the desk asked for, its figures are absent and its message empty.
    EXPECT_EQ(figureValue(ruleOf(Figure::averageLife), figures, nullptr).number, std::nullopt);
    EXPECT_EQ(figureValue(ruleOf(Figure::deskMessage), figures, nullptr).text, "");
}

}  // namespace
}  // namespace zembranox::records

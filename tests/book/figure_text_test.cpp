#include "book/figure_text.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zembranox::book {
namespace {

std::vector<std::string> texts(const LoanFigures& figures) {
    std::vector<std::string> all;
    for (Figure figure : allFigures) all.push_back(figureText(figures, figure));
    return all;
}

TEST(FigureText, NamesInTheOrderTheToolsWriteThem) {
    std::vector<std::string_view> names;
    for (Figure figure : allFigures) names.push_back(figureName(figure));
    EXPECT_EQ(names, (std::vector<std::string_view>{"payment", "yield_no_prepay", "yield_two_payments", "outcome",
                                                    "implied_prepay", "trials", "message"}));
}

// The worked example's figures as its screens show them, without separators;
// the limit box shows a payment and nothing after it; a refused loan has no
// figure at all, not even a count of trials.
TEST(FigureText, AsTheScreensShowThemAndEmptyWhereNeverComputed) {
    auto schedule = std::make_unique<engine::Schedule>();
    EXPECT_EQ(texts(analyseTerms({100000, 9.5f, 300, 8.37f, 105000}, *schedule)),
              (std::vector<std::string>{"873.70", "8.90", "0.00", "result", "13.3", "11", ""}));
    EXPECT_EQ(texts(analyseTerms({100000, 9.5f, 60, 5, 130000}, *schedule)),
              (std::vector<std::string>{"2100.19", "", "", "irr-exceeds-limit", "", "0",
                                        "IRR EXCEEDS LIMIT: yield with no prepayment"}));
    EXPECT_EQ(texts(analyseTerms({100000, 9.5f, 59, 8.37f, 105000}, *schedule)),
              (std::vector<std::string>{"", "", "", "refused", "", "", "remaining life must be 60 to 360 months"}));
}

}  // namespace
}  // namespace zembranox::book

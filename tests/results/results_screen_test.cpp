#include "results/results_screen.hpp"

#include "engine/annual/price_percent.hpp"
#include "results_fixture.hpp"

#include <gtest/gtest.h>

#include <map>

namespace zembranox::results {
namespace {

using console::Cell;
using program::Screen;

struct Colours {
    int foreground, background;
};

// The colours every cell should have: the prepayment text in 15 on 0, row 24
// in the status colours, everything else in the normal colours.
Colours expectedColours(int row, int column, Colours status) {
    if (row == 24) return status;
    if (row == 17 && column >= 24 && column <= 58) return {15, 0};
    return {7, 0};
}

// The first cell whose colours differ, or empty.
std::string colourMismatch(const console::ScreenBuffer& screen, Colours status) {
    for (int row = 1; row <= console::screenRows; ++row) {
        for (int column = 1; column <= console::screenColumns; ++column) {
            const Cell& cell = screen.at(row, column);
            const Colours want = expectedColours(row, column, status);
            if (cell.foreground != want.foreground || cell.background != want.background) {
                return "row " + std::to_string(row) + " column " + std::to_string(column) + ": " +
                       std::to_string(cell.foreground) + " on " + std::to_string(cell.background);
            }
        }
    }
    return "";
}

TEST(ResultsScreen, ShowsTheTermsAndThePrepaymentInBothModes) {
    const std::map<int, std::string> rows = {
        {2, " Principal Balance: $    1,000,000"},
        {3, " Coupon Interest:  7.13 %"},
        {4, " Contractual Life: 360 months"},
        {7, " Required Yield (IRR):  8.50 %"},
        {10, " Price Paid: $      950,000.00"},
        {12, " Price as % of Balance:  95.00"},
        {17, std::string(23, ' ') + "IMPLIED ANNUAL PREPAYMENT OF 18.5 %"},
        {24, std::string(printPromptLine)},
    };
    for (auto [mode, status] : {std::pair{'Y', Colours{15, 6}}, {'N', Colours{0, 7}}}) {
        ResultsHarness h(discountCase, 18.5f, mode);
        ASSERT_TRUE(h.run({Screen::showResults}));
        EXPECT_EQ(h.keys.beeps(), 1);
        for (int row = 1; row <= console::screenRows; ++row) {
            const auto line = rows.find(row);
            EXPECT_EQ(h.row(row), padded(line == rows.end() ? "" : line->second)) << mode << " row " << row;
        }
        EXPECT_EQ(colourMismatch(h.screen(), status), "") << mode;
        EXPECT_EQ(h.screen().cursor, (console::Cursor{24, 30, true, 10, 12})) << mode;
    }
}

TEST(ResultsScreen, PremiumPriceAndASmallPrepayment) {
    struct Case {
        engine::LoanTerms terms;
        float impliedPrepay;
        int row;
        std::string text;
    } cases[] = {
        // Three positions on the screen: no overflow marker, unlike the report.
        {{1000000, 7.125f, 360, 6.5f, 1025000}, 18.5f, 12, " Price as % of Balance: 102.50"},
        {discountCase, 6.3f, 17, std::string(23, ' ') + "IMPLIED ANNUAL PREPAYMENT OF  6.3 %"},
    };
    for (const Case& c : cases) {
        ResultsHarness h(c.terms, c.impliedPrepay);
        ASSERT_TRUE(h.run({Screen::showResults}));
        EXPECT_EQ(h.row(c.row), padded(c.text));
    }
}

TEST(PriceAsPercentOfBalance, RoundsToTheHundredth) {
    struct Case {
        double balance, price, percent;
    } cases[] = {
        {1000000, 950000, 95.0},
        {1000000, 1025000, 102.5},
        {1000000, 987654.32, 98.77},
        {1000000, 1250, 0.13},  // 12.5 hundredths: a half rounds up
    };
    for (const Case& c : cases) {
        const engine::LoanTerms terms{c.balance, 7.125f, 360, 8.5f, c.price};
        EXPECT_EQ(priceAsPercentOfBalance(terms), c.percent) << c.price << " on " << c.balance;
    }
}

}  // namespace
}  // namespace zembranox::results

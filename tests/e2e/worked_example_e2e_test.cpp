#include "e2e/terminal_given_back.hpp"
#include "e2e/tmux_session.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zembranox::e2e {
namespace {

const std::string entryHelpLine =
    " <Enter> Next Field      <Del> Clear Field     <End> Recycle     <F10> Continue";

// Rows 3 to 16 of the entry screen holding the worked example.
const std::vector<std::string> workedExampleForm = {
    " Principal Balance $       100,000", "", "",
    " Stated Interest Rate  9.500 %", "", "",
    " Remaining Life in Months 300  (min. 60, max. 360)", "", "", "",
    " Required Yield  8.37 %", "", "",
    " Price Paid $       105,000.00",
};

std::vector<std::string> formRows(const TmuxSession& session) {
    const std::vector<std::string> rows = session.text();
    return {rows.begin() + 2, rows.begin() + 16};
}

int foregroundAt(const TmuxSession& session, int row, int column) {
    return textModeForeground(session.cell(row, column));
}

// The road of one analysis, start to exit, on a real terminal.
TEST(WorkedExampleE2e, FromTheMenuThroughTheResultsAndBackOut) {
    TmuxSession session;
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    session.type("c");
    ASSERT_TRUE(session.waitForText(entryHelpLine, 24)) << session.dump();
    session.typeFields({"100000", "9.5", "300", "8.37", "105000"});
    ASSERT_TRUE(session.waitForText(" Price Paid $       105,000.00", 16)) << session.dump();

    // The payment and both yields over the entry screen, which stays.
    session.press("F10");
    ASSERT_TRUE(session.waitForText("Press any key.", 24, 58)) << session.dump();
    std::vector<std::string> rows = session.text();
    EXPECT_EQ(rows.at(18), std::string(24, ' ') + "MONTHLY PAYMENT: $        873.70");
    EXPECT_EQ(rows.at(20), std::string(24, ' ') + "Yield, No Prepayment:      8.90%");
    EXPECT_EQ(rows.at(21), std::string(24, ' ') + "Yield, 2 Payments:         0.00%");
    EXPECT_EQ(rows.at(23), std::string(57, ' ') + "Press any key.");
    EXPECT_EQ(formRows(session), workedExampleForm);
    EXPECT_EQ(foregroundAt(session, 19, 25), 15);
    EXPECT_FALSE(session.cursorVisible());

    session.type(" ");
    ASSERT_TRUE(session.waitForText("      PRINT RESULTS?  (y/n):", 24)) << session.dump();
    rows = session.text();
    EXPECT_EQ(rows.at(1), " Principal Balance: $      100,000");
    EXPECT_EQ(rows.at(16), std::string(23, ' ') + "IMPLIED ANNUAL PREPAYMENT OF 13.3 %") << session.dump();
    EXPECT_EQ(rows.at(23), "      PRINT RESULTS?  (y/n):                                  <F10> Continue");
    EXPECT_EQ(foregroundAt(session, 17, 24), 15);
    EXPECT_EQ(foregroundAt(session, 17, 58), 15);
    EXPECT_EQ(textModeBackground(session.cell(17, 24)), 0);
    EXPECT_EQ(session.cursorPosition(), (std::pair{24, 30}));

    session.type("n");
    ASSERT_TRUE(session.waitForText("n", 24, 30)) << session.dump();
    session.press("F10");
    ASSERT_TRUE(session.waitForText("<End> = Recycle           <F10> = Continue", 24, 33)) << session.dump();
    EXPECT_EQ(session.text().at(16), std::string(23, ' ') + "IMPLIED ANNUAL PREPAYMENT OF 13.3 %");

    // Continue: the same terms again, editing from the principal balance.
    session.press("F10");
    ASSERT_TRUE(session.waitForText(entryHelpLine, 24)) << session.dump();
    EXPECT_EQ(formRows(session), workedExampleForm) << session.dump();
    EXPECT_EQ(session.text().at(18), "");
    EXPECT_EQ(session.cursorPosition(), (std::pair{3, 34}));

    session.press("End");
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    session.type("e");
    ASSERT_TRUE(session.waitForExit()) << session.dump();
    EXPECT_EQ(session.exitStatus(), 0);
    expectTerminalGivenBack(session);
}

}  // namespace
}  // namespace zembranox::e2e

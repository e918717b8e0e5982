// The program on terminals that differ from the one it was drawn for: a
// locale without UTF-8, and a terminal made too small in the middle of work.

#include "e2e/tmux_session.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zembranox::e2e {
namespace {

// A discount loan whose required yield drives the search up to its limit: the
// search ends with its framed box, which stays on screen at the continue prompt.
void runToUnableToSolve(TmuxSession& session) {
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    session.type("c");
    ASSERT_TRUE(session.waitForText("<F10> Continue")) << session.dump();
    session.typeFields({"100000", "9.5", "360", "20.68", "90000"});
    session.press("F10");
    ASSERT_TRUE(session.waitForText("Press any key.")) << session.dump();
    session.type(" ");
    ASSERT_TRUE(session.waitForText("<End> = Recycle")) << session.dump();
}

struct BoxCase {
    const char* lang;
    std::string top, middle, bottom;  // rows 9, 12 and 15 from column 25
};
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.lang; }

class LimitBoxInLocale : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LimitBoxInLocale, DrawsItsFrameInCharactersTheLocaleCanShow) {
    const BoxCase& c = GetParam();
    TmuxSession session({.lang = c.lang});
    runToUnableToSolve(session);
    const auto rows = session.text();
    EXPECT_EQ(rows[8].substr(24), c.top) << session.dump();
    EXPECT_EQ(rows[11].substr(24), c.middle) << session.dump();
    EXPECT_EQ(rows[14].substr(24), c.bottom) << session.dump();
    session.press("End");
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
}

// A frame row: the corners and 28 of the rule between them.
std::string frameRow(const char* left, const char* rule, const char* right) {
    std::string text(left);
    for (int i = 0; i < 28; ++i) text += rule;
    return text += right;
}

INSTANTIATE_TEST_SUITE_P(
    E2e, LimitBoxInLocale,
    ::testing::Values(BoxCase{"C.UTF-8", frameRow("╔", "═", "╗"), "║     UNABLE TO SOLVE !      ║", frameRow("╚", "═", "╝")},
                      BoxCase{"C", frameRow("+", "=", "+"), "|     UNABLE TO SOLVE !      |", frameRow("+", "=", "+")}));

// Made too small while the user types, the terminal shows the notice; made
// large again, it shows the screen as it was and typing goes on in the field.
TEST(ResizeE2e, MidEntryTheScreenComesBackFromTheBuffer) {
    TmuxSession session;
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    session.type("c");
    ASSERT_TRUE(session.waitForText("<F10> Continue")) << session.dump();
    session.type("1234");
    ASSERT_TRUE(session.waitForText(" Principal Balance $         1,234", 3)) << session.dump();
    session.resize(60, 20);
    ASSERT_TRUE(session.waitForText("needs a terminal of 80 columns and 24 rows")) << session.dump();
    session.resize(80, 25);
    ASSERT_TRUE(session.waitForText(" Principal Balance $         1,234", 3)) << session.dump();
    session.type("5");
    ASSERT_TRUE(session.waitForText(" Principal Balance $        12,345", 3)) << session.dump();
    EXPECT_TRUE(session.waitForText("<F10> Continue")) << session.dump();
}

}  // namespace
}  // namespace zembranox::e2e

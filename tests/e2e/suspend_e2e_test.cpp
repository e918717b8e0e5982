// Ctrl+Z under a shell with job control: the terminal goes back to the shell
// as it was, the program stops, and `fg` brings its screen back with every
// key still counting. Without job control nothing could continue it, and
// Ctrl+Z changes nothing.

#include "e2e/colour_run.hpp"
#include "e2e/terminal_given_back.hpp"
#include "e2e/tmux_session.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zembranox::e2e {
namespace {

// The pane's shell runs the program as a job; once it stops, the shell
// records its settings and waits for a line before `fg`.
constexpr const char* jobShell = "set -m; \"$0\"; stty -g > stty.stopped; read line; fg";

TEST(SuspendKeyE2e, CtrlZStopsTheProgramAndFgBringsItBack) {
    TmuxSession session({.command = jobShell});
    startColourRun(session);
    if (HasFatalFailure()) return;
    session.type("12");
    ASSERT_TRUE(session.waitForText(" Principal Balance $            12", 3)) << session.dump();
    session.press("C-z");
    ASSERT_TRUE(session.waitUntil([&] { return !session.readFile("stty.stopped").empty(); })) << session.dump();
    EXPECT_EQ(session.readFile("stty.stopped"), session.settingsBefore());
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_TRUE(session.scrollRegionWhole());
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_FALSE(session.keypadMode());

    session.press("Enter");
    ASSERT_TRUE(session.waitForText(entryHelpLine, 24)) << session.dump();
    ASSERT_TRUE(session.waitForText(" Principal Balance $            12", 3)) << session.dump();
    EXPECT_TRUE(session.alternateScreen());
    EXPECT_TRUE(session.keypadMode());
    session.type("3");
    EXPECT_TRUE(session.waitForText(" Principal Balance $           123", 3)) << session.dump();
    session.press("C-c");
    ASSERT_TRUE(session.waitForExit()) << session.dump();
    EXPECT_EQ(session.exitStatus(), 0);
    expectTerminalGivenBack(session);
}

TEST(SuspendKeyE2e, WithoutJobControlCtrlZChangesNothing) {
    TmuxSession session;
    startColourRun(session);
    if (HasFatalFailure()) return;
    session.type("1");
    session.press("C-z");
    session.type("2");
    ASSERT_TRUE(session.waitForKeysTaken());
    EXPECT_EQ(session.text().at(2), " Principal Balance $            12") << session.dump();
    EXPECT_TRUE(session.alternateScreen());
}

}  // namespace
}  // namespace zembranox::e2e

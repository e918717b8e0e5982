#include "e2e/terminal_given_back.hpp"
#include "e2e/tmux_session.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace zembranox::e2e {
namespace {

struct Colours {
    int foreground, background;
    friend bool operator==(const Colours&, const Colours&) = default;
};

std::ostream& operator<<(std::ostream& out, const Colours& colours) {
    return out << colours.foreground << " on " << colours.background;
}

Colours coloursAt(const TmuxSession& session, int row, int column) {
    const PaneCell cell = session.cell(row, column);
    return {textModeForeground(cell), textModeBackground(cell)};
}

bool waitForMenu(const TmuxSession& session) { return session.waitForText("Enter Selection:", 20, 3); }

// The terminal given back, with nothing of the menu left on it.
void expectMenuGone(const TmuxSession& session) {
    expectTerminalGivenBack(session);
    for (const std::string& row : session.text()) {
        EXPECT_EQ(row.find("Enter Selection"), std::string::npos) << session.dump();
    }
}

// After a clean exit the screen is empty: the shell has not even a message to show.
void expectEmptyScreen(const TmuxSession& session) {
    for (const std::string& row : session.text()) EXPECT_EQ(row, "") << session.dump();
}

struct Size {
    int columns, rows;
};
void PrintTo(const Size& size, std::ostream* out) { *out << size.columns << "x" << size.rows; }

class MenuAtSize : public ::testing::TestWithParam<Size> {};

TEST_P(MenuAtSize, LooksAsLaidOutInItsColours) {
    TmuxSession session({.columns = GetParam().columns, .rows = GetParam().rows});
    ASSERT_TRUE(waitForMenu(session)) << session.dump();
    const std::vector<std::string> rows = session.text();
    const std::vector<std::string> expected = {
        "",
        " ZEMBRANOX",
        " ---------",
        "", "", "", "",
        "                            C)  Run Program, Color",
        "", "",
        "                            M)  Run Program, Mono",
        "", "",
        "                            E)  Exit to System",
        "", "", "", "", "",
        "  Enter Selection:",
        "", "", "", "",
    };
    for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(rows.at(row), expected[row]) << "row " << row + 1 << session.dump();
    }
    EXPECT_EQ(coloursAt(session, 2, 2), (Colours{7, 0}));
    EXPECT_EQ(coloursAt(session, 8, 29), (Colours{7, 0}));
    EXPECT_EQ(coloursAt(session, 8, 46), (Colours{15, 0}));
    EXPECT_EQ(coloursAt(session, 8, 47), (Colours{7, 0}));
    EXPECT_EQ(coloursAt(session, 11, 46), (Colours{15, 0}));
    EXPECT_EQ(coloursAt(session, 14, 33), (Colours{15, 0}));
    EXPECT_EQ(session.cursorPosition(), (std::pair{20, 20}));
    EXPECT_TRUE(session.cursorVisible());
}

INSTANTIATE_TEST_SUITE_P(E2e, MenuAtSize, ::testing::Values(Size{80, 25}, Size{80, 24}),
                         [](const auto& info) {
                             return std::to_string(info.param.columns) + "x" + std::to_string(info.param.rows);
                         });

// Another key replaces the echo in its place, so the menu went on waiting.
TEST(MainMenuE2e, EchoesAKeyAndWaits) {
    TmuxSession session;
    ASSERT_TRUE(waitForMenu(session)) << session.dump();
    session.type("x");
    ASSERT_TRUE(session.waitForText("x", 20, 20)) << session.dump();
    EXPECT_EQ(coloursAt(session, 20, 20), (Colours{0, 7}));
    session.type("5");
    ASSERT_TRUE(session.waitForText("5", 20, 20)) << session.dump();
    EXPECT_EQ(session.cursorPosition(), (std::pair{20, 20}));
    session.type("e");
    ASSERT_TRUE(session.waitForExit()) << session.dump();
    EXPECT_EQ(session.exitStatus(), 0);
}

struct WayOut {
    const char* name;
    const char* keyName;  // or a signal
    int signal;
    int status;
};
void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class LeavingTheMenu : public ::testing::TestWithParam<WayOut> {};

TEST_P(LeavingTheMenu, GivesTheTerminalBack) {
    const WayOut& way = GetParam();
    TmuxSession session;
    ASSERT_TRUE(waitForMenu(session)) << session.dump();
    if (way.keyName != nullptr) {
        session.press(way.keyName);
    } else {
        session.signal(way.signal);
    }
    ASSERT_TRUE(session.waitForExit()) << session.dump();
    EXPECT_EQ(session.exitStatus(), way.status);
    expectMenuGone(session);
    if (way.status == 0) expectEmptyScreen(session);
}

// Keys end the program through its own exit with status 0. Every signal
// whose default action ends a process ends it as that signal would (the shell
// sees 128 + n), but only once the terminal has been put back: those that ask
// the program to end go through its own exit, faults through the guard.
INSTANTIATE_TEST_SUITE_P(
    E2e, LeavingTheMenu,
    ::testing::Values(WayOut{"Exit", "e", 0, 0}, WayOut{"ExitUpperCase", "E", 0, 0}, WayOut{"CtrlC", "C-c", 0, 0},
                      WayOut{"Sigterm", nullptr, SIGTERM, 128 + SIGTERM},
                      WayOut{"Sighup", nullptr, SIGHUP, 128 + SIGHUP},
                      WayOut{"Sigint", nullptr, SIGINT, 128 + SIGINT},
                      WayOut{"Sigquit", nullptr, SIGQUIT, 128 + SIGQUIT},
                      WayOut{"Sigusr1", nullptr, SIGUSR1, 128 + SIGUSR1},
                      WayOut{"Sigusr2", nullptr, SIGUSR2, 128 + SIGUSR2},
                      WayOut{"Sigalrm", nullptr, SIGALRM, 128 + SIGALRM},
                      WayOut{"Sigvtalrm", nullptr, SIGVTALRM, 128 + SIGVTALRM},
                      WayOut{"Sigprof", nullptr, SIGPROF, 128 + SIGPROF},
                      WayOut{"Sigxcpu", nullptr, SIGXCPU, 128 + SIGXCPU},
                      WayOut{"Sigxfsz", nullptr, SIGXFSZ, 128 + SIGXFSZ},
                      WayOut{"Sigpoll", nullptr, SIGPOLL, 128 + SIGPOLL},
                      WayOut{"Sigpwr", nullptr, SIGPWR, 128 + SIGPWR},
                      WayOut{"Sigrtmin", nullptr, SIGRTMIN, 128 + SIGRTMIN},
                      WayOut{"Sigrtmax", nullptr, SIGRTMAX, 128 + SIGRTMAX},
                      WayOut{"Sigsegv", nullptr, SIGSEGV, 128 + SIGSEGV},
                      WayOut{"Sigabrt", nullptr, SIGABRT, 128 + SIGABRT},
                      WayOut{"Sigtrap", nullptr, SIGTRAP, 128 + SIGTRAP},
                      WayOut{"Sigsys", nullptr, SIGSYS, 128 + SIGSYS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenuE2e, ASmallTerminalShowsANoticeUntilItIsLargeEnough) {
    TmuxSession session;
    ASSERT_TRUE(waitForMenu(session)) << session.dump();
    session.resize(60, 20);
    ASSERT_TRUE(session.waitForText("needs a terminal of 80 columns and 24 rows")) << session.dump();
    // Keys are swallowed while the notice is up.
    session.type("x");
    ASSERT_TRUE(session.waitForKeysTaken());
    session.resize(80, 25);
    ASSERT_TRUE(waitForMenu(session)) << session.dump();
    EXPECT_EQ(session.text().at(1), " ZEMBRANOX");
    EXPECT_EQ(session.text().at(19), "  Enter Selection:");
    EXPECT_EQ(coloursAt(session, 8, 46), (Colours{15, 0}));
    session.type("e");
    ASSERT_TRUE(session.waitForExit()) << session.dump();
    expectMenuGone(session);
    expectEmptyScreen(session);
}

// In a larger terminal the screen stands at the top left; Ctrl+C still ends
// the program while the notice is up.
TEST(MainMenuE2e, StartingInASmallTerminalWaitsForTheResize) {
    TmuxSession session({.columns = 79, .rows = 30});
    ASSERT_TRUE(session.waitForText("needs a terminal of 80 columns and 24 rows")) << session.dump();
    session.resize(100, 30);
    ASSERT_TRUE(waitForMenu(session)) << session.dump();
    EXPECT_EQ(session.text().at(1), " ZEMBRANOX");
    EXPECT_EQ(session.text().at(7), "                            C)  Run Program, Color");
    session.resize(70, 30);
    ASSERT_TRUE(session.waitForText("needs a terminal of 80 columns and 24 rows")) << session.dump();
    session.press("C-c");
    ASSERT_TRUE(session.waitForExit()) << session.dump();
    EXPECT_EQ(session.exitStatus(), 0);
    expectMenuGone(session);
    expectEmptyScreen(session);
}

struct TerminalKind {
    const char* term;
    const char* lang;
};
void PrintTo(const TerminalKind& kind, std::ostream* out) { *out << "TERM=" << kind.term << " LANG=" << kind.lang; }

class MenuOnTerminal : public ::testing::TestWithParam<TerminalKind> {};

// Whatever the terminal makes of them, extended keys and the keys the menu
// drops must never reach it as characters (a sequence read as "[", "2", "1"
// would be echoed), and the program must leave the terminal as it found it.
TEST_P(MenuOnTerminal, ShowsTheMenuDropsExtendedKeysAndExitsCleanly) {
    TmuxSession session({.term = GetParam().term, .lang = GetParam().lang});
    ASSERT_TRUE(waitForMenu(session)) << session.dump();
    EXPECT_EQ(session.text().at(13), "                            E)  Exit to System");
    for (const char* key : {"F1", "F10", "End", "Home", "DC", "IC", "PPage", "NPage", "Up", "Down", "Left",
                            "Right", "Enter", "Space", "Escape", "BSpace", "Tab", "~"}) {
        session.press(key);
    }
    ASSERT_TRUE(session.waitForKeysTaken());
    EXPECT_EQ(session.text().at(19), "  Enter Selection:") << session.dump();
    session.type("q");
    ASSERT_TRUE(session.waitForText("q", 20, 20)) << session.dump();
    session.type("e");
    ASSERT_TRUE(session.waitForExit()) << session.dump();
    EXPECT_EQ(session.exitStatus(), 0);
    expectMenuGone(session);
    expectEmptyScreen(session);
}

INSTANTIATE_TEST_SUITE_P(E2e, MenuOnTerminal,
                         ::testing::Values(TerminalKind{"xterm-256color", "C.UTF-8"},
                                           TerminalKind{"tmux-256color", "C.UTF-8"},
                                           TerminalKind{"screen", "C.UTF-8"}, TerminalKind{"linux", "C.UTF-8"},
                                           TerminalKind{"vt100", "C.UTF-8"}, TerminalKind{"xterm-256color", "C"}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.term) + "_" + info.param.lang;
                             for (char& c : name) {
                                 if (c == '-' || c == '.') c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace zembranox::e2e

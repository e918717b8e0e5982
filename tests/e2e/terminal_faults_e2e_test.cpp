// The program where its terminal is not what it needs: standard streams that
// are not the terminal, a terminal description it cannot draw with, a
// terminal that goes away. It must refuse or end, saying why, and never leave
// the terminal other than it was. Bytes the locale cannot read must cost no
// more than themselves. Stopped, stalled, sized wrongly by the environment or
// short of memory, it must still do what the user expects.

#include "support/sanitizer.hpp"
#include "e2e/terminal_given_back.hpp"
#include "e2e/colour_run.hpp"
#include "e2e/tmux_session.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zembranox::e2e {
namespace {

struct StreamCase {
    const char* name;
    // The pane's command; the program's own status ends up in `statusFile`.
    const char* command;
    const char* statusFile;
};
void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class StreamNotATerminal : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamNotATerminal, IsRefusedBeforeAnythingIsTouched) {
    const StreamCase& c = GetParam();
    TmuxSession session({.command = c.command});
    ASSERT_TRUE(session.waitForExit()) << session.dump();
    EXPECT_EQ(std::atoi(session.readFile(c.statusFile).c_str()), 1);
    EXPECT_EQ(session.readFile("stderr"), "zembranox: standard input and output must be a terminal\n");
    EXPECT_EQ(session.readFile("stdout"), "");
    expectTerminalGivenBack(session);
}

// The reader of the pipe has gone before the program starts, so that its
// first write would meet a closed pipe.
INSTANTIATE_TEST_SUITE_P(
    E2e, StreamNotATerminal,
    ::testing::Values(
        StreamCase{"OutputToAFile", "exec \"$0\" >stdout 2>stderr", "status"},
        StreamCase{"OutputToAClosedPipe",
                   "{ sleep 0.2; \"$0\" 2>stderr; echo $? >program.status; } | true", "program.status"},
        StreamCase{"InputAtEndOfFile", "exec \"$0\" </dev/null 2>stderr", "status"},
        StreamCase{"InputFromAPipeThatCloses", "true | \"$0\" 2>stderr", "status"}),
    [](const auto& info) { return std::string(info.param.name); });

class TerminalRefused : public ::testing::TestWithParam<const char*> {};

// A description that is unknown, or one that cannot place the cursor or clear
// the screen, gets the same message and status.
TEST_P(TerminalRefused, WithItsNameAndStatus1) {
    const std::string term = GetParam();
    TmuxSession session({.term = term, .command = "exec \"$0\" 2>stderr"});
    ASSERT_TRUE(session.waitForExit()) << session.dump();
    EXPECT_EQ(session.exitStatus(), 1);
    EXPECT_EQ(session.readFile("stderr"), "zembranox: cannot use this terminal (TERM=" + term + ")\n");
    expectTerminalGivenBack(session);
}

INSTANTIATE_TEST_SUITE_P(E2e, TerminalRefused, ::testing::Values("no-such-terminal", "dumb"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

// Under nohup the hang-up reaches the program as nothing but input that has
// ended: it must end through its own exit, not wait on it forever.
TEST(TerminalHangUpE2e, EndsTheProgramWhenNoSignalSaysSo) {
    TmuxSession session({.command = "exec \"$0\" 2>stderr", .ignoreHangUp = true});
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    session.hangUp();
    ASSERT_TRUE(session.waitForExit());
    EXPECT_EQ(session.exitStatus(), 1);
    EXPECT_EQ(session.readFile("stderr"), "zembranox: the terminal has gone\n");
}

struct PastedBytes {
    const char* name;
    const char* lang;
    std::string bytes;  // between a "1" and a "3" pasted with them
};
void PrintTo(const PastedBytes& c, std::ostream* out) { *out << c.name; }

class BytesTheLocaleCannotRead : public ::testing::TestWithParam<PastedBytes> {};

// Pasted in one go with the digits around them, bytes that make no character
// are dropped alone; a character the field does not take is ignored. Either
// way "1" and "3" make 13.
TEST_P(BytesTheLocaleCannotRead, AreDroppedAloneAndTheNextKeyCounts) {
    const PastedBytes& c = GetParam();
    TmuxSession session({.lang = c.lang});
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    session.type("c");
    ASSERT_TRUE(session.waitForText("<F10> Continue")) << session.dump();
    session.typeBytes("1" + c.bytes + "3");
    ASSERT_TRUE(session.waitForKeysTaken());
    EXPECT_EQ(session.text().at(2), " Principal Balance $            13") << session.dump();
}

INSTANTIATE_TEST_SUITE_P(
    E2e, BytesTheLocaleCannotRead,
    ::testing::Values(PastedBytes{"NeverUtf8", "C.UTF-8", "\xff"},
                      PastedBytes{"LoneContinuation", "C.UTF-8", "\x80"},
                      PastedBytes{"CutShort", "C.UTF-8", "\xe2\x82"},
                      PastedBytes{"TwoInARow", "C.UTF-8", "\xc3\xff"},
                      PastedBytes{"WholeCharacter", "C.UTF-8", "\xc3\xa9"},
                      PastedBytes{"HighByteInPlainLocale", "C", "\xe9"}),
    [](const auto& info) { return std::string(info.param.name); });


// A stop the program cannot catch: meanwhile the shell puts its own settings
// back, and another program leaves the alternate screen and the keypad's
// application mode and clears the screen. Resumed, the program has its
// terminal back as it left it: the same screen in the same modes, keys read
// one by one and not echoed.
TEST(JobControlE2e, AfterAStopItCannotCatchTheScreenAndModesComeBack) {
    TmuxSession session;
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    const std::vector<std::string> menu = session.text();
    session.signal(SIGSTOP);
    ASSERT_TRUE(session.waitForStopped());
    session.setTerminalSettings(session.settingsBefore());
    session.writeToTerminal("\x1b[?1049l\x1b[?1l\x1b>\x1b[H\x1b[2J");
    ASSERT_TRUE(session.waitUntil([&] { return session.text() != menu; })) << session.dump();
    session.signal(SIGCONT);
    ASSERT_TRUE(session.waitUntil([&] { return session.text() == menu; })) << session.dump();
    EXPECT_EQ(session.cursorPosition(), (std::pair{20, 20}));
    EXPECT_TRUE(session.alternateScreen());
    EXPECT_TRUE(session.keypadMode());
    session.type("c");
    ASSERT_TRUE(session.waitForText(entryHelpLine, 24)) << session.dump();
    EXPECT_EQ(session.text().at(19), "") << session.dump();
}

struct CursorCase {
    const char* name;
    bool atTheAnalysis;   // where the cursor is hidden, else the main menu, where it shows
    const char* meanwhile;  // what another program leaves while this one is stopped
};
void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }

class CursorAfterAStop : public ::testing::TestWithParam<CursorCase> {};

// Meanwhile another program turns the cursor the other way and keeps five
// rows to scroll in. Resumed, the program's cursor is as its screen has it
// and the whole screen scrolls; at the exit that follows the shell gets the
// cursor shown and the whole screen.
TEST_P(CursorAfterAStop, IsPutBackWithTheWholeScrollRegion) {
    const CursorCase& c = GetParam();
    TmuxSession session;
    startColourRun(session);
    if (HasFatalFailure()) return;
    if (c.atTheAnalysis) {
        session.typeFields({"100000", "9.5", "300", "8.37", "105000"});
        session.press("F10");
        ASSERT_TRUE(session.waitForText("Press any key.", 24, 58)) << session.dump();
    } else {
        session.press("End");
        ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    }
    ASSERT_TRUE(session.waitForKeysTaken());
    const bool shown = session.cursorVisible();
    ASSERT_EQ(shown, !c.atTheAnalysis);
    session.signal(SIGSTOP);
    ASSERT_TRUE(session.waitForStopped());
    session.writeToTerminal(c.meanwhile);
    ASSERT_TRUE(session.waitUntil([&] { return session.cursorVisible() != shown && !session.scrollRegionWhole(); }));
    session.signal(SIGCONT);
    EXPECT_TRUE(session.waitUntil([&] { return session.cursorVisible() == shown && session.scrollRegionWhole(); }))
        << "cursor " << (session.cursorVisible() ? "shown" : "hidden") << ", scroll region "
        << (session.scrollRegionWhole() ? "whole" : "part") << session.dump();
    session.press("C-c");
    ASSERT_TRUE(session.waitForExit()) << session.dump();
    expectTerminalGivenBack(session);
}

INSTANTIATE_TEST_SUITE_P(
    E2e, CursorAfterAStop,
    ::testing::Values(CursorCase{"ShownCursorHiddenMeanwhile", false, "\x1b[?25l\x1b[1;5r"},
                      CursorCase{"HiddenCursorShownMeanwhile", true, "\x1b[?25h\x1b[1;5r"}),
    [](const auto& info) { return std::string(info.param.name); });

class StalledOutput : public ::testing::TestWithParam<int> {};

// Nothing reads the terminal (its emulator is frozen) while the program has
// screens by the thousand to draw: a request to end still ends it, the
// unshown screens given up, and the terminal is given back once it thaws.
TEST_P(StalledOutput, ARequestToEndStillEndsTheProgram) {
    const int signal = GetParam();
    TmuxSession session;
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    // Each "c" paints the entry screen and each End the menu again.
    for (int chunk = 0; chunk < 4; ++chunk) {
        std::string keys;
        for (int i = 0; i < 300; ++i) keys += "c\x1b[4~";
        session.typeBytes(keys);
    }
    session.freezeTerminal();
    std::this_thread::sleep_for(1s);  // time to fill what the terminal can hold
    session.signal(signal);
    ASSERT_TRUE(session.waitForExit()) << "still running with its output stalled";
    session.thawTerminal();
    EXPECT_EQ(session.exitStatus(), 128 + signal);
    ASSERT_TRUE(session.waitUntil([&] { return session.cursorVisible() && !session.alternateScreen(); }));
    expectTerminalGivenBack(session);
}

INSTANTIATE_TEST_SUITE_P(E2e, StalledOutput, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return info.param == SIGTERM ? "Sigterm" : "Sighup"; });

struct SizeCase {
    const char* name;
    std::vector<std::string> environment;
    int columns, rows;      // the pane
    bool fits;              // whether the pane can show the screen
};
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class SizeFromTheTerminal : public ::testing::TestWithParam<SizeCase> {};

// LINES and COLUMNS say nothing of the window the program draws in: the size
// is the terminal's, and it follows the window as it changes.
TEST_P(SizeFromTheTerminal, NotFromTheEnvironment) {
    const SizeCase& c = GetParam();
    TmuxSession session({.columns = c.columns, .rows = c.rows, .environment = c.environment});
    const char* const menu = "Enter Selection:";
    const char* const notice = "needs a terminal of 80 columns and 24 rows";
    ASSERT_TRUE(session.waitForText(c.fits ? menu : notice)) << session.dump();
    if (c.fits) {
        session.resize(60, 20);
        ASSERT_TRUE(session.waitForText(notice)) << session.dump();
    }
    session.resize(80, 25);
    ASSERT_TRUE(session.waitForText(menu, 20, 3)) << session.dump();
    EXPECT_EQ(session.text().at(13), "                            E)  Exit to System") << session.dump();
}

INSTANTIATE_TEST_SUITE_P(
    E2e, SizeFromTheTerminal,
    ::testing::Values(SizeCase{"SmallerThanTheWindow", {"LINES=20", "COLUMNS=70"}, 80, 25, true},
                      SizeCase{"LargerThanTheWindow", {"LINES=25", "COLUMNS=80"}, 60, 20, false}),
    [](const auto& info) { return std::string(info.param.name); });

// How a start under a limit of `kilobytes` of address space went.
struct LimitedStart {
    enum class Outcome { notLoaded, refused, ran } outcome;
    std::string message;  // what the program said on standard error
};

LimitedStart startWithMemory(int kilobytes) {
    TmuxSession session({.command = "ulimit -v " + std::to_string(kilobytes) + "; exec \"$0\" 2>stderr"});
    bool exited = false;
    const bool settled = session.waitUntil([&] {
        exited = session.waitForExit(0ms);
        return exited || session.text().at(19).find("Enter Selection:") != std::string::npos;
    });
    if (!settled) throw std::runtime_error("the program neither started nor ended");
    if (!exited) return {LimitedStart::Outcome::ran, ""};
    if (session.exitStatus() != 1) return {LimitedStart::Outcome::notLoaded, session.readFile("stderr")};
    expectTerminalGivenBack(session);
    return {LimitedStart::Outcome::refused, session.readFile("stderr")};
}

// Between too little memory for the loader and enough to run lies a start
// that cannot get the memory it needs: it says so, and ends with status 1.
// Where that lies depends on the build, so it is looked for.
TEST(MemoryE2e, TooLittleMemoryIsSaidToBeThat) {
    if (testing::underAddressSanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space than any limit leaves";
    int notLoaded = 2000, ran = 1000000;  // kilobytes: the loader fails below, everything runs above
    while (ran - notLoaded > 16) {
        const int limit = (notLoaded + ran) / 2;
        const LimitedStart start = startWithMemory(limit);
        if (start.outcome == LimitedStart::Outcome::refused) {
            EXPECT_EQ(start.message, "zembranox: not enough memory\n") << "under " << limit << " kB";
            return;
        }
        (start.outcome == LimitedStart::Outcome::ran ? ran : notLoaded) = limit;
    }
    FAIL() << "no limit between loading and running, near " << ran << " kB";
}

}  // namespace
}  // namespace zembranox::e2e

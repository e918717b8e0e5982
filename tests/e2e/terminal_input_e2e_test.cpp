// Keys as the terminal types send them, and what else arrives on the
// terminal's input: the keypad in whatever mode, End under the descriptions
// that call its sequence Select, the SCO consoles' function keys, sequences
// begun by one 8-bit control, mouse reports and terminal replies, sequences
// that arrive in pieces and a lone Esc. A description that cannot hide the
// cursor gets it parked where it does no harm.

#include "e2e/colour_run.hpp"
#include "e2e/tmux_session.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace zembranox::e2e {
namespace {

// Descriptions whose keypad and End sequences curses reads its own way
// (application keypad taken for the editing keys, End named Select), and
// some that never did.
constexpr const char* terminalTypes[] = {
    "xterm", "xterm-256color", "rxvt-unicode", "vt100", "vt220", "xterm-color", "xterm-mono",
    "Eterm", "wsvt25", "tmux-256color", "screen", "linux",
};

// Every keypad digit and the point type themselves; End then recycles.
TEST(TerminalTypesE2e, KeypadTypesItsLabelsAndEndRecycles) {
    for (const char* term : terminalTypes) {
        SCOPED_TRACE(term);
        TmuxSession session({.term = term});
        startColourRun(session);
        if (HasFatalFailure()) return;
        for (const char* key : {"KP1", "KP2", "KP3", "KP4", "KP5", "KP6", "KP7"}) session.press(key);
        session.press("Enter");
        for (const char* key : {"KP8", "KP.", "KP9", "KP0"}) session.press(key);
        ASSERT_TRUE(session.waitForKeysTaken());
        const auto rows = session.text();
        EXPECT_EQ(rows.at(2), " Principal Balance $     1,234,567") << session.dump();
        EXPECT_EQ(rows.at(5), " Stated Interest Rate  8.900 %") << session.dump();
        session.press("End");
        EXPECT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    }
}

// Where the cursor cannot be hidden it waits in the bottom right corner, a
// cell the program never writes; elsewhere it is hidden.
TEST(TerminalTypesE2e, ACursorThatCannotHideIsParked) {
    for (const char* term : {"xterm-256color", "vt100", "xterm-mono", "ansi"}) {
        SCOPED_TRACE(term);
        TmuxSession session({.term = term});
        startColourRun(session);
        if (HasFatalFailure()) return;
        session.typeFields({"100000", "9.5", "300", "8.37", "105000"});
        session.press("F10");
        ASSERT_TRUE(session.waitForText("Press any key.", 24, 58)) << session.dump();
        ASSERT_TRUE(session.waitForKeysTaken());
        if (session.cursorVisible()) {
            EXPECT_EQ(session.cursorPosition(), (std::pair{25, 80})) << session.dump();
        }
    }
}

// A terminal of another family sends some keys as only its description
// says: End as the Sun console sends it recycles.
TEST(TerminalTypesE2e, KeysThatOnlyTheDescriptionNames) {
    TmuxSession session({.term = "sun"});
    startColourRun(session);
    if (HasFatalFailure()) return;
    session.type("7");
    session.typeBytes("\x1b[220z");
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
}

// F1 on the SCO consoles is "Esc [ M", elsewhere the start of a mouse report:
// where the description names it F1 it is a key the field ignores, and the
// digits after it are typed.
TEST(TerminalTypesE2e, ScoFunctionKeysAreNotMouseReports) {
    for (const char* term : {"putty-sco", "scoansi"}) {
        SCOPED_TRACE(term);
        TmuxSession session({.term = term});
        startColourRun(session);
        if (HasFatalFailure()) return;
        session.type("1");
        session.typeBytes("\x1b[M");
        session.type("234");
        ASSERT_TRUE(session.waitForKeysTaken());
        EXPECT_EQ(session.text().at(2), " Principal Balance $         1,234") << session.dump();
    }
}

struct EightBitCase {
    const char* name;
    std::string bytes;     // after the worked example's terms
    const char* expected;  // then on the screen
    int row, column;
};
void PrintTo(const EightBitCase& c, std::ostream* out) { *out << c.name; }

class EightBitControls : public ::testing::TestWithParam<EightBitCase> {};

// In an 8-bit locale a vt220 may begin its sequences with one byte, CSI
// (0x9B) for "Esc [" and SS3 (0x8F) for "Esc O": F10 analyses, End recycles.
// The locale is made in the session's folder; without it the program does
// not start.
TEST_P(EightBitControls, BeginSequences) {
    const EightBitCase& c = GetParam();
    TmuxSession session({.term = "vt220",
                         .lang = "en_US.ISO-8859-1",
                         .command = "mkdir locales && localedef -i en_US -f ISO-8859-1 locales/en_US.ISO-8859-1 && "
                                    "LOCPATH=\"$PWD/locales\" exec \"$0\""});
    startColourRun(session);
    if (HasFatalFailure()) return;
    session.typeFields({"100000", "9.5", "300", "8.37", "105000"});
    session.typeBytes(c.bytes);
    EXPECT_TRUE(session.waitForText(c.expected, c.row, c.column)) << session.dump();
}

INSTANTIATE_TEST_SUITE_P(
    E2e, EightBitControls,
    ::testing::Values(EightBitCase{"CsiF10", "\x9b" "21~", "Press any key.", 24, 58},
                      EightBitCase{"Ss3End", "\x8f" "F", "Enter Selection:", 20, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminal left reporting the mouse by an earlier program, and replies to
// questions the program never asked: none of it is a key. A click at the menu
// does not start a run; in a field nothing is typed but the digits.
TEST(TerminalInputE2e, MouseReportsAndRepliesAreNotKeys) {
    TmuxSession session;
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    session.typeBytes("\x1b[<0;73;5M\x1b[<0;73;5m");
    ASSERT_TRUE(session.waitForKeysTaken());
    EXPECT_EQ(session.text().at(19), "  Enter Selection:") << session.dump();
    startColourRun(session);
    if (HasFatalFailure()) return;
    session.typeBytes("1");
    session.typeBytes("\x1b[M !!");                                   // a click, as X10 reports it
    session.typeBytes("\x1b]11;rgb:0000/0000/0000\x1b\\");           // the background colour
    session.typeBytes("\x1b]10;rgb:ffff/ffff/ffff\x07");             // the same, ended by a bell
    session.typeBytes("\x1bP1$r0;1;2;3;4;5m\x1b\\");                  // a setting, as a device string
    session.typeBytes("\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c");     // device attributes, 40 bytes
    session.typeBytes("\x1b[38;2;255;255;255;48;2;0;0;0m");          // a long rendition
    session.typeBytes("3");
    ASSERT_TRUE(session.waitForKeysTaken());
    EXPECT_EQ(session.text().at(2), " Principal Balance $            13") << session.dump();
}

// The rest of a sequence held up on a slow link, once it has begun, still
// makes the key: End as "Esc [ 4 ~" and as "Esc O F".
TEST(TerminalInputE2e, ASequenceInPiecesIsOneKey) {
    for (const auto& [begun, rest] : {std::pair{"\x1b[", "4~"}, std::pair{"\x1bO", "F"}}) {
        SCOPED_TRACE(rest);
        TmuxSession session;
        startColourRun(session);
        if (HasFatalFailure()) return;
        session.type("7");
        session.typeBytes(begun);
        std::this_thread::sleep_for(300ms);  // the gap in the link
        session.typeBytes(rest);
        ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    }
}

// Esc alone is a key of its own, which the field ignores: a digit typed a
// moment after it is a digit, not Alt with it.
TEST(TerminalInputE2e, AKeyTypedSoonAfterALoneEscIsThatKey) {
    TmuxSession session;
    startColourRun(session);
    if (HasFatalFailure()) return;
    session.type("1");
    session.press("Escape");
    std::this_thread::sleep_for(300ms);
    session.type("2");
    session.type("3");
    ASSERT_TRUE(session.waitForKeysTaken());
    EXPECT_EQ(session.text().at(2), " Principal Balance $           123") << session.dump();
}

}  // namespace
}  // namespace zembranox::e2e

#pragma once
// The program on a real terminal, for end-to-end tests. A session starts a
// private tmux server (its own socket in the session's own directory, so
// tests run side by side) with one pane of the given size, in which a shell
// records `stty -g`, runs the program and records `stty -g` again once it has
// ended. A test types keys, reads the
// pane as text or as cells with their colours, waits for what it expects with
// a deadline, signals the program and looks at how the terminal was left.
//
//     TmuxSession session({.columns = 80, .rows = 24, .term = "screen"});
//     ASSERT_TRUE(session.waitForText("Enter Selection:")) << session.dump();
//     session.type("c");
//     session.press("F10");
//     ...
//     session.type("e");
//     ASSERT_TRUE(session.waitForExit()) << session.dump();
//     EXPECT_EQ(session.settingsAfter(), session.settingsBefore());
//
// Rows and columns count from 1, as on the program's screen. The server, the
// program and the session's files go when the session does.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zembranox::e2e {

using namespace std::chrono_literals;

// Long enough for a loaded machine; a deadline, not a measure of speed.
inline constexpr std::chrono::milliseconds defaultDeadline = 10s;

struct SessionOptions {
    int columns = 80;
    int rows = 25;
    std::string term = "xterm-256color";
    std::string lang = "C.UTF-8";
    // More NAME=value settings for the program.
    std::vector<std::string> environment;
    std::string program = ZEMBRANOX_PROGRAM;
    // How the pane's shell runs the program, "$0" standing for it, in the
    // session's folder. With anything but a plain exec, signal() reaches that
    // shell rather than the program.
    std::string command = "exec \"$0\"";
    // The pane's shell ignores SIGHUP, as under nohup: when the terminal hangs
    // up, no signal reaches the program, which only finds its input gone.
    bool ignoreHangUp = false;
};

// One cell of the pane. Colours are the terminal's numbers (0 to 255), -1 for
// its default colour or a direct colour, which is then 0xRRGGBB in
// foregroundRgb or backgroundRgb (-1 otherwise); cells past the end of a
// row's text read as default blanks.
struct PaneCell {
    std::string glyph = " ";  // one character, UTF-8
    int foreground = -1;
    int background = -1;
    int foregroundRgb = -1;
    int backgroundRgb = -1;
    bool bold = false;
    bool reverse = false;
};

// A pane colour as a text-mode colour number (0 to 15), -1 for the default.
// Bold raises a dark foreground to its bright form, as an 8-colour terminal shows it.
int textModeForeground(const PaneCell& cell);
int textModeBackground(const PaneCell& cell);

class TmuxSession {
public:
    explicit TmuxSession(SessionOptions options = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Each character one key, sent as it stands.
    void type(std::string_view text);
    // The bytes as they stand, in one go, whatever the locale makes of them.
    void typeBytes(std::string_view bytes);
    // One key by its tmux name: "F10", "End", "DC" (Del), "IC", "Enter",
    // "Escape", "C-c", "Up", "PPage"...
    void press(std::string_view keyName);
    // Entry values typed field after field, Enter between them, none after the last.
    void typeFields(std::initializer_list<std::string_view> values);
    void resize(int columns, int rows);
    // Closes the terminal's far end, as a terminal window that is closed
    // does. The pane cannot be read afterwards; the session's files can.
    void hangUp();
    // Sends signal `number` to the program itself (not the shell around it).
    void signal(int number);
    // Until the program is stopped by a signal.
    bool waitForStopped(std::chrono::milliseconds deadline = defaultDeadline) const;
    // Sets the program's terminal as `stty` would, given `stty -g` output:
    // what a shell does with its own settings while a job is stopped.
    void setTerminalSettings(const std::string& settings);
    // Bytes written on the pane as if by another program on the same terminal.
    void writeToTerminal(std::string_view bytes);
    // Stops the terminal itself (the tmux server): nothing reads what the
    // program writes until it is thawed. The session thaws it at the end.
    void freezeTerminal();
    void thawTerminal();

    // The pane's rows, trailing blanks removed.
    std::vector<std::string> text() const;
    std::vector<std::vector<PaneCell>> cells() const;
    PaneCell cell(int row, int column) const;
    std::string dump() const;  // the pane as text, for failure messages

    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = defaultDeadline) const;
    // `text` anywhere on the pane, or at `row` from `column` when given.
    bool waitForText(std::string_view text, int row = 0, int column = 1,
                     std::chrono::milliseconds deadline = defaultDeadline) const;
    // Until the program has read every key sent so far.
    bool waitForKeysTaken(std::chrono::milliseconds deadline = defaultDeadline) const;
    // Until the program has ended and the shell has recorded the settings.
    bool waitForExit(std::chrono::milliseconds deadline = defaultDeadline) const;

    // After the exit: the status as the shell saw it (128 + n after signal n).
    int exitStatus() const;
    std::string settingsBefore() const;
    std::string settingsAfter() const;
    // A file in the session's folder, where the program and its shell run;
    // empty when there is none.
    std::string readFile(const char* name) const;

    bool cursorVisible() const;
    // Whether the scroll region is the whole pane.
    bool scrollRegionWhole() const;
    // Row and column of the cursor.
    std::pair<int, int> cursorPosition() const;
    bool alternateScreen() const;
    // Whether the keypad and cursor keys are in application mode.
    bool keypadMode() const;
    // Bells the program has rung so far, as tmux saw them.
    int bells() const;

private:
    std::string tmux(std::vector<std::string> arguments) const;
    std::string pane(const char* format) const;
    int programPid() const;
    int serverPid() const;

    std::string directory_;  // the recorded settings, status and pid, and the socket
    std::string socket_;
    bool ignoresHangUp_ = false;
    int frozenServer_ = 0;  // the pid of a stopped tmux server, 0 while it runs
};

}  // namespace zembranox::e2e

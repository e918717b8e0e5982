#pragma once
// The real terminal, through ncursesw. Construction takes over the terminal;
// destruction gives it back exactly as it was, and the guard does the same
// for a crash. Each present draws only the cells that changed since the last
// one, in one refresh. A terminal smaller than 80 by 24 shows a notice until
// it is made large enough; the screen then comes back from the last buffer.
// A terminal that hangs up asks the program to end, as a signal would. After
// a stop, the modes and the whole screen come back. Ctrl+Z suspends the
// program as the terminal's suspend character suspends others.

#include "console/screen_buffer.hpp"
#include "console/terminal.hpp"
#include "platform/colour_map.hpp"
#include "platform/terminal_guard.hpp"

#include <array>
#include <chrono>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct screen;  // curses' SCREEN

namespace zembranox::platform {

class NcursesTerminal final : public console::Terminal {
public:
    NcursesTerminal();
    ~NcursesTerminal() override;
    NcursesTerminal(const NcursesTerminal&) = delete;
    NcursesTerminal& operator=(const NcursesTerminal&) = delete;

    void present(const console::ScreenBuffer& screen) override;
    console::Key readKey() override;
    void waitForInput() override;
    bool waitForInputUntil(std::chrono::steady_clock::time_point deadline) override;
    void beep() override;
    bool terminationRequested() const override;
    // The terminal hung up or its input ended: the program cannot go on.
    bool inputEnded() const { return inputEnded_; }

private:
    void startScreen();
    void setUpInput();
    void giveBack();
    void resume();
    void suspend();
    void waitForInputFor(int waitMs);
    void drawCell(int row, int column, const console::Cell& cell);
    short colourPair(const console::Cell& cell, const TerminalStyle& style);
    void showCursor(const console::Cursor& cursor);
    void setVisibility(int visibility);
    void setShape(int shape);
    std::string wholeScrollRegion() const;
    static bool hasDirectColour();
    std::string crashSequence() const;
    void showNotice();
    void onResize();
    console::Key decode(int input);
    std::optional<char32_t> takeByte(char byte);
    console::Key readEscapeSequence(std::string bytes);
    int nextSequenceByte(int waitMs);
    console::Key describedKey(std::string_view sequence) const;
    console::Key wholeDescribedKey(std::string_view bytes) const;

    TerminalGuard guard_;  // made first and gone last: it covers the whole run
    ::screen* curses_ = nullptr;
    bool unicode_ = false;
    TerminalColours colours_;
    std::array<short, 256> pairs_{};  // by text-mode foreground * 16 + background; 0 not yet made
    short nextPair_ = 1;
    std::string hideCursor_, showCursor_;  // the terminal's civis and cnorm
    bool cursorHides_ = true;  // false where the terminal has no way to hide and show it
    int visibility_ = -1;           // what was last sent; -1 once unknown
    std::string shapeCapability_;   // the terminal's Ss, empty where it has none
    int shape_ = -1;                // the Ss parameter last sent; -1 while untouched, -2 once unknown
    console::ScreenBuffer shown_;
    bool redrawAll_ = true;
    bool tooSmall_ = false;
    bool inputEnded_ = false;
    std::mbstate_t character_{};  // the bytes of a character read so far
    // The key sequences of the terminal's description, by the key each is.
    std::vector<std::pair<std::string, console::Key>> describedSequences_;
};

}  // namespace zembranox::platform

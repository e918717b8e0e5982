#pragma once
// The 16 text-mode colours on a curses terminal. Text mode counts its colours
// blue, green, cyan, red...; curses counts red, green, yellow, blue..., so the
// low three bits are reordered. Bright colours (8 to 15) need a terminal of 16
// colours or more; with only 8 they are shown bold. A terminal without colours
// shows a light background in reverse video. A direct-colour terminal (one
// whose description has RGB) takes colour numbers as red, green and blue
// values rather than as places in a palette: there each colour is given as
// the text screen shows it.

namespace zembranox::platform {

// The kind of colour a terminal has.
struct TerminalColours {
    int count = 0;        // 0 when it has none
    bool direct = false;  // colour numbers are 0xRRGGBB values
};

// How one foreground-on-background pair is shown.
struct TerminalStyle {
    bool usesColours = false;  // false: no colour pair, attributes only
    int foreground = 0;        // curses colour numbers
    int background = 0;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

TerminalStyle terminalStyle(int foreground, int background, TerminalColours terminal);

}  // namespace zembranox::platform

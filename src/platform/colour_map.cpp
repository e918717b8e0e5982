#include "platform/colour_map.hpp"

#include <array>

namespace zembranox::platform {

namespace {
// Text-mode black, blue, green, cyan, red, magenta, brown, white in curses'
// numbering (brown is curses' yellow).
constexpr std::array<short, 8> cursesBase = {0, 4, 2, 6, 1, 5, 3, 7};

// The text screen's own colours as red, green and blue: the dark ones at two
// thirds of full, each bright one a third of full above its dark one, and
// brown (6) alone with its green halved. Black is 0, which every
// direct-colour description sends as the palette's black.
constexpr std::array<int, 16> textScreenRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

bool isBright(int colour) { return colour >= 8; }

int cursesColour(int colour, bool withBright) {
    const int base = cursesBase[colour & 7];
    return (withBright && isBright(colour)) ? base + 8 : base;
}
}  // namespace

TerminalStyle terminalStyle(int foreground, int background, TerminalColours terminal) {
    foreground &= 15;
    background &= 15;
    if (terminal.count < 8) {
        return TerminalStyle{.bold = isBright(foreground), .reverse = background != 0};
    }
    if (terminal.direct) {
        return TerminalStyle{
            .usesColours = true,
            .foreground = textScreenRgb[static_cast<std::size_t>(foreground)],
            .background = textScreenRgb[static_cast<std::size_t>(background)],
        };
    }
    const bool sixteen = terminal.count >= 16;
    return TerminalStyle{
        .usesColours = true,
        .foreground = cursesColour(foreground, sixteen),
        .background = cursesColour(background, sixteen),
        .bold = !sixteen && isBright(foreground),
    };
}

}  // namespace zembranox::platform

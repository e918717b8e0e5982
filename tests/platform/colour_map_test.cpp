#include "platform/colour_map.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zembranox::platform {
namespace {

std::string describe(const TerminalStyle& style) {
    std::string text = style.usesColours
                           ? "pair " + std::to_string(style.foreground) + "/" + std::to_string(style.background)
                           : "no pair";
    if (style.bold) text += " bold";
    if (style.reverse) text += " reverse";
    return text;
}

struct ColourCase {
    int foreground, background;
    TerminalColours terminal;
    TerminalStyle style;
};

constexpr TerminalColours direct{.count = 0x1000000, .direct = true};

TEST(ColourMap, TextModeColoursOnEachKindOfTerminal) {
    const ColourCase cases[] = {
        // The program's four pairs on a 256-colour terminal.
        {7, 0, {256}, {true, 7, 0, false, false}},
        {15, 0, {256}, {true, 15, 0, false, false}},
        {0, 7, {256}, {true, 0, 7, false, false}},
        {15, 6, {256}, {true, 15, 3, false, false}},
        // Text mode's order is not curses' order.
        {1, 0, {16}, {true, 4, 0, false, false}},
        {4, 0, {16}, {true, 1, 0, false, false}},
        {3, 0, {16}, {true, 6, 0, false, false}},
        {6, 0, {16}, {true, 3, 0, false, false}},
        {2, 5, {16}, {true, 2, 5, false, false}},
        {9, 0, {16}, {true, 12, 0, false, false}},
        {14, 0, {16}, {true, 11, 0, false, false}},
        {8, 0, {16}, {true, 8, 0, false, false}},
        // Eight colours: bright is bold, bright backgrounds lose their light.
        {15, 0, {8}, {true, 7, 0, true, false}},
        {15, 6, {8}, {true, 7, 3, true, false}},
        {8, 0, {8}, {true, 0, 0, true, false}},
        {7, 0, {8}, {true, 7, 0, false, false}},
        {0, 14, {8}, {true, 0, 3, false, false}},
        // No colours: a light background is reverse video, bright is bold.
        {7, 0, {0}, {false, 0, 0, false, false}},
        {15, 0, {0}, {false, 0, 0, true, false}},
        {0, 7, {0}, {false, 0, 0, false, true}},
        {15, 6, {0}, {false, 0, 0, true, true}},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.foreground) + " on " + std::to_string(c.background) + ", " +
                     std::to_string(c.terminal.count) + (c.terminal.direct ? " direct" : "") + " colours");
        EXPECT_EQ(describe(terminalStyle(c.foreground, c.background, c.terminal)), describe(c.style));
    }
}

}  // namespace
}  // namespace zembranox::platform

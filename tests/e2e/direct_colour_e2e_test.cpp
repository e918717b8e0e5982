// Terminals whose colour numbers are red, green and blue values (their
// descriptions have RGB): every cell shows the colour of the text screen,
// in both modes.

#include "e2e/colour_run.hpp"
#include "e2e/tmux_session.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zembranox::e2e {
namespace {

// The text screen's colours as red, green and blue (the CGA and VGA palette):
// the few the program uses.
constexpr int black = 0x000000, brown = 0xAA5500, white = 0xAAAAAA, brightWhite = 0xFFFFFF;

// A colour as the pane holds it: a direct colour in hex, the palette's black
// as 000000 (the descriptions send 0 as the palette colour it is), any other
// as its place in the palette.
std::string shown(int palette, int rgb) {
    if (rgb < 0 && palette < 0) return "default";
    if (rgb < 0 && palette != 0) return "palette " + std::to_string(palette);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(rgb < 0 ? black : rgb) & 0xFFFFFFu);
    return hex;
}

std::string shown(int rgb) { return shown(-1, rgb); }

struct Place {
    int row, column;
    int foreground, background;
};

void expectColours(const TmuxSession& session, const Place& place) {
    const PaneCell cell = session.cell(place.row, place.column);
    EXPECT_EQ(shown(cell.foreground, cell.foregroundRgb), shown(place.foreground))
        << "foreground at " << place.row << "," << place.column;
    EXPECT_EQ(shown(cell.background, cell.backgroundRgb), shown(place.background))
        << "background at " << place.row << "," << place.column;
}

TEST(DirectColourE2e, EachCellInTheTextScreensColours) {
    for (const char* term : {"xterm-direct", "konsole-direct", "vte-direct", "tmux-direct"}) {
        for (const char* mode : {"c", "m"}) {
            SCOPED_TRACE(std::string(term) + ", " + mode);
            TmuxSession session({.term = term});
            ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
            expectColours(session, {8, 46, brightWhite, black});  // the choice letter, 15 on 0
            expectColours(session, {8, 29, white, black});        // ordinary text, 7 on 0
            session.type(mode);
            ASSERT_TRUE(session.waitForText(entryHelpLine, 24)) << session.dump();
            expectColours(session, {3, 34, black, white});        // a value, 0 on 7
            const bool colour = std::string(mode) == "c";
            expectColours(session, {24, 2, colour ? brightWhite : black, colour ? brown : white});
        }
    }
}

}  // namespace
}  // namespace zembranox::e2e

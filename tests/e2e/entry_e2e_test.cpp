#include "e2e/tmux_session.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace zembranox::e2e {
namespace {

using Cells = std::vector<std::vector<PaneCell>>;

struct ValuePlace {
    int row, column, width;
};

// Principal balance, stated rate, remaining life, required yield, price paid.
constexpr std::array<ValuePlace, 5> valuePlaces = {
    {{3, 22, 13}, {6, 23, 6}, {9, 27, 3}, {13, 17, 5}, {16, 15, 16}}};

using Values = std::array<std::string, 5>;

const Values zeros = {"            0", " 0.000", "  0", " 0.00", "            0.00"};
const Values workedExample = {"      100,000", " 9.500", "300", " 8.37", "      105,000.00"};

std::string glyphs(const Cells& cells, int row, int column, int count) {
    std::string text;
    for (int c = column; c < column + count; ++c) text += cells[row - 1][c - 1].glyph;
    return text;
}

bool showsValues(const TmuxSession& session, const Values& values) {
    const Cells cells = session.cells();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const ValuePlace& place = valuePlaces[i];
        if (glyphs(cells, place.row, place.column, place.width) != values[i]) return false;
    }
    return true;
}

// Every value stands as a bar in the editing colours, 0 on 7, its picture wide.
void expectValueBars(const TmuxSession& session) {
    const Cells cells = session.cells();
    for (const ValuePlace& place : valuePlaces) {
        for (int column = place.column; column < place.column + place.width; ++column) {
            const PaneCell& cell = cells[place.row - 1][column - 1];
            EXPECT_EQ(textModeForeground(cell), 0) << place.row << "," << column;
            EXPECT_EQ(textModeBackground(cell), 7) << place.row << "," << column;
        }
        const PaneCell& label = cells[place.row - 1][1];
        EXPECT_EQ(textModeForeground(label), 7) << "label of row " << place.row;
        EXPECT_EQ(textModeBackground(label), 0) << "label of row " << place.row;
    }
}

bool waitForEntryScreen(const TmuxSession& session) {
    return session.waitForText(" <Enter> Next Field      <Del> Clear Field     <End> Recycle     <F10> Continue", 24);
}

TEST(EntryE2e, TypedTermsShowInTheirPicturesAndRecycleZeroesThem) {
    TmuxSession session;
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    session.type("c");
    ASSERT_TRUE(waitForEntryScreen(session)) << session.dump();
    ASSERT_TRUE(session.waitUntil([&] { return showsValues(session, zeros); })) << session.dump();
    EXPECT_EQ(session.cursorPosition(), (std::pair{3, 34}));
    EXPECT_EQ(textModeForeground(session.cell(24, 2)), 15);
    EXPECT_EQ(textModeBackground(session.cell(24, 2)), 6);

    session.typeFields({"100000", "9.5", "300", "8.37", "105000"});
    ASSERT_TRUE(session.waitUntil([&] { return showsValues(session, workedExample); })) << session.dump();
    const std::vector<std::string> rows = session.text();
    EXPECT_EQ(rows.at(2), " Principal Balance $       100,000");
    EXPECT_EQ(rows.at(5), " Stated Interest Rate  9.500 %");
    EXPECT_EQ(rows.at(8), " Remaining Life in Months 300  (min. 60, max. 360)");
    EXPECT_EQ(rows.at(12), " Required Yield  8.37 %");
    EXPECT_EQ(rows.at(15), " Price Paid $       105,000.00");
    expectValueBars(session);

    // Del empties the price to its mask, still a bar of its picture's width.
    session.press("DC");
    ASSERT_TRUE(session.waitForText(" Price Paid $  ,   ,   ,   .", 16)) << session.dump();
    const Cells cleared = session.cells();
    EXPECT_EQ(glyphs(cleared, 16, 15, 16), " ,   ,   ,   .  ");
    // The pane drops a row's trailing blanks, so the bar is seen inside the mask.
    for (int column : {15, 16, 27, 28}) EXPECT_EQ(textModeBackground(cleared[15][column - 1]), 7) << column;
    EXPECT_EQ(session.cursorPosition(), (std::pair{16, 27}));

    // Round the cycle back to the price: nothing repainted, nothing cleared.
    const std::vector<std::string> before = session.text();
    for (int i = 0; i < 5; ++i) session.press("Enter");
    ASSERT_TRUE(session.waitForKeysTaken());
    EXPECT_EQ(session.text(), before) << session.dump();
    EXPECT_EQ(session.cursorPosition(), (std::pair{16, 27}));

    session.press("End");
    ASSERT_TRUE(session.waitForText("Enter Selection:", 20, 3)) << session.dump();
    session.type("c");
    ASSERT_TRUE(waitForEntryScreen(session)) << session.dump();
    ASSERT_TRUE(session.waitUntil([&] { return showsValues(session, zeros); })) << session.dump();
    expectValueBars(session);
}

}  // namespace
}  // namespace zembranox::e2e

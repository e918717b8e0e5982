#include "entry_harness.hpp"

#include "console/picture_format.hpp"

#include <gtest/gtest.h>

#include <random>

namespace zembranox::entry {
namespace {

using console::Cursor;

constexpr Cursor bar(int row, int column) { return {row, column, true, 10, 12}; }
constexpr Cursor block(int row, int column, int stopLine = 12) { return {row, column, true, 1, stopLine}; }

struct ValueCells {
    int row, column, width;
    const char* picture;
    const char* mask;
};
ValueCells cellsOf(EntryField field) {
    switch (field) {
    case EntryField::principalBalance: return {3, 22, 13, "#,###,###,###", " ,   ,   ,   "};
    case EntryField::statedRate: return {6, 23, 6, "##.###", "  .   "};
    case EntryField::remainingMonths: return {9, 27, 3, "###", "   "};
    case EntryField::requiredYield: return {13, 17, 5, "##.##", "  .  "};
    case EntryField::pricePaid: break;
    }
    return {16, 15, 16, "#,###,###,###.##", " ,   ,   ,   .  "};
}

console::PictureValue pictureValue(const LoanTerms& t, EntryField field) {
    switch (field) {
    case EntryField::principalBalance: return t.principalBalance;
    case EntryField::statedRate: return t.statedRate;
    case EntryField::remainingMonths: return t.remainingMonths;
    case EntryField::requiredYield: return t.requiredYield;
    case EntryField::pricePaid: break;
    }
    return t.pricePaid;
}

// The stored term, a single widened exactly.
double stored(const LoanTerms& t, EntryField field) { return pictureValue(t, field).value; }

// Each script starts in the principal balance; "\r" moves to the next field.
// The single fields hold the typed number rounded to single (12.345f).
struct EditCase {
    const char* script;
    EntryField field;
    double value;
    const char* display;
    Cursor cursor;
};

const EditCase editCases[] = {
    // a new number replaces the old one from its first digit
    {"\r7.5\r\r\r\r\r8", EntryField::statedRate, 8.0, " 8.000", bar(6, 24)},
    {"5\r\r\r\r\r7", EntryField::principalBalance, 7.0, "            7", bar(3, 34)},
    // no leading zeros, a space is a zero after the first digit
    {"\r\r0060", EntryField::remainingMonths, 60.0, " 60", bar(9, 29)},
    {"\r\r 6 ", EntryField::remainingMonths, 60.0, " 60", bar(9, 29)},
    {"\r\r1  ", EntryField::remainingMonths, 100.0, "100", block(9, 30)},
    {"\r\r999", EntryField::remainingMonths, 999.0, "999", block(9, 30)},
    {"\r\r\r\r0.05", EntryField::pricePaid, 0.05, "            0.05", block(16, 31)},
    // the point: zero at once, zeros after it anywhere, a second one ignored
    {"\r.", EntryField::statedRate, 0.0, " 0.000", bar(6, 28)},
    {"\r.5", EntryField::statedRate, 0.5, " 0.500", bar(6, 28)},
    {"\r1..5", EntryField::statedRate, 1.5, " 1.500", bar(6, 28)},
    {"\r\r\r.05", EntryField::requiredYield, 0.05f, " 0.05", block(13, 22)},
    {"\r\r\r.00", EntryField::requiredYield, 0.0, " 0.00", block(13, 22)},
    {"1.5", EntryField::principalBalance, 15.0, "           15", bar(3, 34)},
    {"\r\r3.6", EntryField::remainingMonths, 36.0, " 36", bar(9, 29)},
    // past the point by itself once the whole part is used, full after the decimals
    {"\r125", EntryField::statedRate, 12.5, "12.500", bar(6, 28)},
    {"\r12345", EntryField::statedRate, 12.345f, "12.345", block(6, 29)},
    {"\r1234567.", EntryField::statedRate, 12.345f, "12.345", block(6, 29)},
    {"\r\r\r9999", EntryField::requiredYield, 99.99f, "99.99", block(13, 22)},
    {"\r\r\r\r1234567890", EntryField::pricePaid, 1234567890.0, "1,234,567,890.00", bar(16, 30)},
    {"\r\r\r\r9999999999.99", EntryField::pricePaid, 9999999999.99, "9,999,999,999.99", block(16, 31)},
    {"12345678901", EntryField::principalBalance, 1234567890.0, "1,234,567,890", block(3, 35, 9)},
    // Del clears the whole field from any part and starts it again
    {"1234567890{Del}", EntryField::principalBalance, 0.0, " ,   ,   ,   ", bar(3, 34)},
    {"\r\r\r\r12.5{Del}", EntryField::pricePaid, 0.0, " ,   ,   ,   .  ", bar(16, 27)},
    {"\r1.2{Del}3", EntryField::statedRate, 3.0, " 3.000", bar(6, 24)},
    {"\r7.5{Del}\r", EntryField::statedRate, 0.0, "  .   ", bar(9, 29)},
    {"\r\r\r9999{Del}", EntryField::requiredYield, 0.0, "  .  ", bar(13, 18)},
    {"\r\r123{Del}", EntryField::remainingMonths, 0.0, "   ", bar(9, 29)},
    // every other key is ignored
    {"1{Bksp}{Left}{Right}{Up}{Down}{Home}{Ins}{PgUp}{PgDn}{Tab}{Esc}{F1}a~-,+2", EntryField::principalBalance,
     12.0, "           12", bar(3, 34)},
    {"\r1.{Left}x/2", EntryField::statedRate, 1.2f, " 1.200", bar(6, 28)},
    // Enter keeps the decimals typed so far
    {"\r\r\r\r5.2\r", EntryField::pricePaid, 5.2, "            5.20", bar(3, 34)},
};

TEST(FieldEditor, BuildsEachFieldKeyByKey) {
    for (const EditCase& c : editCases) {
        EntryRun h(c.script);
        SCOPED_TRACE(::testing::Message() << "keys \"" << c.script << "\", terms " << h.terms());
        ASSERT_TRUE(h.waiting);
        EXPECT_EQ(stored(h.terms(), c.field), c.value);
        const ValueCells cells = cellsOf(c.field);
        EXPECT_EQ(spanAt(h.screen(), cells.row, cells.column, cells.width), (Span{c.display, 0, 7}));
        EXPECT_EQ(h.screen().cursor, c.cursor);
        EXPECT_EQ(h.program->lastKey, h.lastPressed);
        EXPECT_EQ(h.keys.beeps(), 0);
        EXPECT_EQ(h.console.foreground(), 0);
        EXPECT_EQ(h.console.background(), 7);
    }
}

constexpr EntryField allFields[] = {EntryField::principalBalance, EntryField::statedRate,
                                   EntryField::remainingMonths, EntryField::requiredYield, EntryField::pricePaid};

// Each field shows its value in its picture, or its bare mask while it holds 0
// after Del; the cursor stands inside a field or just after it.
void expectScreenTrueToTerms(const EntryRun& h) {
    for (EntryField field : allFields) {
        const ValueCells cells = cellsOf(field);
        const std::string shown = h.row(cells.row, cells.column, cells.width);
        if (shown == cells.mask && stored(h.terms(), field) == 0.0) continue;
        EXPECT_EQ(shown, console::formatPicture(cells.picture, {pictureValue(h.terms(), field)}));
    }
    const Cursor& cursor = h.screen().cursor;
    bool inField = false;
    for (EntryField field : allFields) {
        const ValueCells cells = cellsOf(field);
        inField |= cursor.row == cells.row && cursor.column >= cells.column &&
                   cursor.column <= cells.column + cells.width;
    }
    EXPECT_TRUE(inField && cursor.visible) << cursor;
}

// Random keys, End and F10 aside, checked after every one of them.
TEST(FieldEditor, AnyKeysLeaveTheScreenTrueToTheTerms) {
    constexpr std::string_view ordinary = "0123456789012345678901234567890123456789 ..\r\r\rx,-";
    constexpr std::string_view named[] = {"{Del}", "{Bksp}", "{Left}", "{Up}", "{Home}", "{F1}", "{Esc}"};
    std::mt19937 random(20240101);
    for (int road = 0; road < 12; ++road) {
        std::string script;
        for (int key = 0; key < 60; ++key) {
            const std::size_t pick = random() % (ordinary.size() + std::size(named));
            script += pick < ordinary.size() ? std::string(1, ordinary[pick])
                                             : std::string(named[pick - ordinary.size()]);
            EntryRun h(script);
            SCOPED_TRACE(::testing::Message() << "keys \"" << script << "\", terms " << h.terms());
            ASSERT_TRUE(h.waiting);
            expectScreenTrueToTerms(h);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace zembranox::entry

// The one grammar of each kind of cell, as every command and Python read it.
#include "records/cell_text.hpp"
#include "records/fixed_text.hpp"

#include <gtest/gtest.h>

namespace zembranox::records {
namespace {

template <typename Value>
struct Case {
    std::string_view text;
    std::optional<Value> value;
    std::string problem;
};

template <typename Value>
void expectReadings(CellReading<Value> (*kind)(std::string_view), std::initializer_list<Case<Value>> cases) {
    for (const Case<Value>& c : cases) {
        const CellReading<Value> read = kind(c.text);
        EXPECT_EQ(read.value, c.value) << "'" << c.text << "'";
        EXPECT_EQ(read.problem, c.problem) << "'" << c.text << "'";
    }
}

TEST(CellText, Numbers) {
    expectReadings<double>(numberCell, {{"9.5", 9.5, ""},
                                        {" +9.5 ", 9.5, ""},
                                        {"-1e-3", -0.001, ""},
                                        {"", std::nullopt, ""},
                                        {"  ", std::nullopt, ""},
                                        {"9,5", std::nullopt, "'9,5' is not a number"},
                                        {"nan", std::nullopt, "'nan' is not a number"},
                                        {"-inf", std::nullopt, "'-inf' is not a number"},
                                        {"1e999", std::nullopt, "'1e999' is not a number"}});
}

TEST(CellText, WholeNumbers) {
    expectReadings<int>(wholeCell, {{"359", 359, ""},
                                    {"+12", 12, ""},
                                    {"1e2", 100, ""},
                                    {"-3", -3, ""},
                                    {"359.5", std::nullopt, "'359.5' is not a whole number"},
                                    {"1000001", std::nullopt, "'1000001' is not a whole number"}});
}

TEST(CellText, Dates) {
    expectReadings<engine::Date>(dateCell,
                                 {{" 1999-03-01 ", engine::Date{1999, 3, 1}, ""},
                                  {"2000-02-29", engine::Date{2000, 2, 29}, ""},
                                  {"1999-02-29", std::nullopt, "'1999-02-29' is not a date written YYYY-MM-DD"},
                                  {"1999-3-1", std::nullopt, "'1999-3-1' is not a date written YYYY-MM-DD"},
                                  {"+999-03-01", std::nullopt, "'+999-03-01' is not a date written YYYY-MM-DD"}});
}

TEST(CellText, Flags) {
    expectReadings<bool>(flagCell, {{"YES", true, ""},
                                    {"true", true, ""},
                                    {"0", false, ""},
                                    {"No", false, ""},
                                    {"perhaps", std::nullopt, "'perhaps' is neither yes nor no"}});
}

TEST(CellText, SpeedsAndDefaultRatesSayTheGrammarsProblem) {
    EXPECT_EQ(speedCell("150 PSA").value->value, 150.0);
    EXPECT_EQ(speedCell("- -").problem, "'- -': write it as 150 PSA, 6 CPR, 0.5 SMM or monthly SMMs separated by ';'");
    EXPECT_EQ(defaultRateCell("2 ABS").problem, "'2 ABS': write it as 100 SDA, 2 CDR or 0.5 MDR");
    EXPECT_FALSE(speedCell(" ").value);
    EXPECT_EQ(speedCell(" ").problem, "");
}

// A cell is quoted as a terminal may show it, and no longer than a message needs.
TEST(CellText, QuotedCellsEscapeControlBytesAndAreCut) {
    EXPECT_EQ(quotedCell(" 9\x1b[31m5\n"), "'9\\x1B[31m5'");
    EXPECT_EQ(quotedCell(std::string(50, '7')), "'" + std::string(40, '7') + "...'");
    // 39 bytes and a two-byte character: the character is not parted.
    EXPECT_EQ(quotedCell(std::string(39, 'x') + "\xc3\xa9z"), "'" + std::string(39, 'x') + "...'");
}

// A figure of any size is written whole: 1e308 to two decimals has 309
// digits before the point, far beyond a buffer for the usual figures; they
// are the double's exact value, as Python's decimal.Decimal(1e308) writes it.
TEST(FixedText, WritesAFigureWholeWhateverItsSize) {
    const std::string text = fixedText(1e308, 2);
    EXPECT_EQ(text.size(), 309u + 3u);
    EXPECT_TRUE(text.starts_with("1000000000000000010979063629440455417")) << text;
    EXPECT_TRUE(text.ends_with(".00"));
    EXPECT_EQ(fixedText(-873.7, 2), "-873.70");
}

}  // namespace
}  // namespace zembranox::records

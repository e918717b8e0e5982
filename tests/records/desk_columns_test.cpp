#include "records/desk_columns.hpp"
#include "records/figure_table.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zembranox::records {
namespace {

struct InputCase {
    DeskInput input;
    std::string text;
    std::optional<double> value;  // when read
    std::string error;            // empty when read
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << deskInputColumn(c.input) << " \"" << c.text << "\""; }

class ReadDeskInputTest : public ::testing::TestWithParam<InputCase> {};

// The net rate's field is the stated rate's, 2 digits and 3 decimals; the
// age's 3 whole digits. Blank is no value: the stated rate, or age 0.
TEST_P(ReadDeskInputTest, TakesWhatTheFieldHoldsAndBlankAsNoValue) {
    const InputCase& c = GetParam();
    const DeskInputReading reading = readDeskInput(c.text, c.input);
    EXPECT_EQ(std::string(reading.error), c.error);
    EXPECT_EQ(reading.value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadDeskInputTest,
    ::testing::Values(InputCase{DeskInput::netRate, "9.125", 9.125, ""}, InputCase{DeskInput::netRate, " 0 ", 0.0, ""},
                      InputCase{DeskInput::netRate, "", std::nullopt, ""},
                      InputCase{DeskInput::netRate, " \t", std::nullopt, ""},
                      InputCase{DeskInput::netRate, "100", std::nullopt, "more digits before the point than the field holds"},
                      InputCase{DeskInput::netRate, "9.1255", std::nullopt, "more decimals than the field holds"},
                      InputCase{DeskInput::netRate, "-1", std::nullopt, "a sign is not taken"},
                      InputCase{DeskInput::age, "999", 999.0, ""}, InputCase{DeskInput::age, "24.0", 24.0, ""},
                      InputCase{DeskInput::age, "", std::nullopt, ""},
                      InputCase{DeskInput::age, "1000", std::nullopt, "more digits before the point than the field holds"},
                      InputCase{DeskInput::age, "2.5", std::nullopt, "the field holds whole numbers only"},
                      InputCase{DeskInput::age, "two", std::nullopt, "not a number"}));

TEST(DeskInputs, NamesAndStoredValues) {
    EXPECT_EQ(deskInputColumn(DeskInput::netRate), "net_rate");
    EXPECT_EQ(deskInputColumn(DeskInput::age), "age");
    DeskInputs inputs;
    setDeskInput(inputs, DeskInput::netRate, 9.125);
    setDeskInput(inputs, DeskInput::age, 24.0);
    EXPECT_EQ(inputs.netRate, 9.125f);
    EXPECT_EQ(inputs.age, 24);
}

DeskColumns columnsOf(const engine::LoanTerms& terms, const DeskInputs& inputs = {}) {
    auto schedule = std::make_unique<engine::Schedule>();
    return deskColumns(terms, analyseTerms(terms, *schedule), inputs);
}

// The texts of the six figures as the CSV writes them, in column order.
std::vector<std::string> texts(const DeskColumns& columns) {
    std::vector<std::string> out;
    for (const FigureRule& rule : deskFigureRules) {
        if (rule.type == FigureType::number) out.push_back(figureText(rule, figureValue(rule, {}, &columns)));
    }
    return out;
}

constexpr engine::LoanTerms workedExample{100000, 9.5f, 300, 8.37f, 105000};

// The worked example; tests/reference/desk_figures.py recomputes these in
// double: at 13.3 annual, year-end prepayment with the payment re-levelled,
// average life 6.451 years, Macaulay duration 4.397 at 8.37 and modified
// 4.397 / (1 + 8.37/1200) = 4.366; the bond equivalent of the last trial's
// 8.36 is 2 x ((1 + 8.36/1200)^6 - 1) = 8.507 %; the implied speeds' roots
// are 11.726 CPR and 259.61 PSA, and the monthly model at 11.73 CPR has an
// average life of 6.677 years.
TEST(DeskColumns, WorkedExample) {
    const DeskColumns columns = columnsOf(workedExample);
    EXPECT_EQ(texts(columns), (std::vector<std::string>{"6.45", "4.37", "8.51", "11.73", "259.6", "6.68"}));
    EXPECT_EQ(columns[Figure::impliedCpr], 11.73);
    EXPECT_EQ(columns[Figure::impliedPsa], 259.6);
    EXPECT_EQ(columns[Figure::averageLife], 6.45);
    EXPECT_EQ(columns.message, "");
}

// The annual model reads neither the net rate nor the age; the monthly
// model's speeds move with both. Net 9 % and 24 months' age: a premium of 5 %
// at 8.37 against a net coupon of 9 % needs far less prepayment (roots 1.168
// CPR and 19.58 PSA, life 15.270 years; tests/reference/desk_figures.py).
TEST(DeskColumns, NetRateAndAgeMoveOnlyTheMonthlyModel) {
    const DeskColumns aged = columnsOf(workedExample, {9.0f, 24});
    EXPECT_EQ(texts(aged), (std::vector<std::string>{"6.45", "4.37", "8.51", "1.17", "19.6", "15.27"}));
}

struct VerdictCase {
    const char* name;
    engine::LoanTerms terms;
    DeskInputs inputs;
    std::vector<std::string> texts;
    std::string message;
};

void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.name; }

class DeskVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

// Which figures each kind of loan gets, and the sentence for a speed not found.
TEST_P(DeskVerdictTest, FiguresOnlyWhereTheyExistAndTheVerdictOtherwise) {
    const VerdictCase& c = GetParam();
    const DeskColumns columns = columnsOf(c.terms, c.inputs);
    EXPECT_EQ(texts(columns), c.texts);
    EXPECT_EQ(columns.message, c.message);
}

const std::vector<std::string> none(6);

INSTANTIATE_TEST_SUITE_P(
    Loans, DeskVerdictTest,
    ::testing::Values(
        // The same sentence from both speeds is said once.
        VerdictCase{"net_rate_below_the_yield", workedExample, {8.0f, 0}, {"6.45", "4.37", "8.51", "", "", ""},
                    "no speed gives the yield at this price: a premium yields less than the par yield, a discount "
                    "more, and the par price the par yield itself"},
        // No annual result, but the monthly model reaches 83.65 CPR, and 6,250 PSA,
        // whose ramp reaches 100 CPR in the eighth month.
        VerdictCase{"unable_to_solve_premium", {100000, 9.5f, 300, 1.0f, 105000}, {},
                    {"", "", "", "83.65", "6250.0", "0.59"}, ""},
        VerdictCase{"unable_to_solve_discount", {100000, 9.5f, 360, 20.68f, 90000}, {},
                    {"", "", "", "60.98", "3125.0", "1.10"}, ""},
        VerdictCase{"yield_unattainable", {100000, 9.5f, 360, 10.5f, 90000}, {}, none,
                    "the yield lies beyond the yield with no prepayment"},
        VerdictCase{"limit_box", {100000, 9.5f, 60, 5, 130000}, {}, none,
                    "the yield lies beyond the yield with no prepayment"},
        VerdictCase{"refused", {100000, 9.5f, 59, 8.37f, 105000}, {}, none, ""}));

}  // namespace
}  // namespace zembranox::records

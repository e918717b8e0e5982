#include "python/frame_analysis.hpp"
#include "python/runoff_balances.hpp"
#include "python/term_cells.hpp"

#include "book/figure_text.hpp"
#include "book/loan_figures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zembranox::python {
namespace {

using engine::Term;

struct NumberCase {
    const char* name;
    Term term;
    double value;
    std::string error;  // empty when read as `value`
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }

class ReadNumberTest : public ::testing::TestWithParam<NumberCase> {};

// A number is read from its shortest decimal in fixed notation, as typed.
TEST_P(ReadNumberTest, ReadsTheShortestDecimalAsTheFieldWould) {
    const NumberCase& c = GetParam();
    const book::TermReading reading = readNumber(c.value, c.term);
    EXPECT_EQ(std::string(reading.error), c.error);
    if (c.error.empty()) {
        EXPECT_EQ(reading.value, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Doubles, ReadNumberTest,
    ::testing::Values(NumberCase{"yield", Term::requiredYield, 8.37, ""},
                      NumberCase{"whole_price_without_exponent", Term::pricePaid, 100000.0, ""},
                      NumberCase{"largest_principal", Term::principalBalance, 9999999999.0, ""},
                      NumberCase{"sum_with_a_tail", Term::requiredYield, 0.1 + 0.2, "more decimals than the field holds"},
                      NumberCase{"tiny", Term::statedRate, 1e-7, "more decimals than the field holds"},
                      NumberCase{"huge", Term::principalBalance, 1e300, "more digits before the point than the field holds"},
                      NumberCase{"fraction_of_a_month", Term::remainingMonths, 300.5, "the field holds whole numbers only"},
                      NumberCase{"negative", Term::pricePaid, -5.0, "a sign is not taken"},
                      NumberCase{"nan", Term::pricePaid, std::numeric_limits<double>::quiet_NaN(), "empty"},
                      NumberCase{"infinite", Term::pricePaid, std::numeric_limits<double>::infinity(), "not a number"}));

TEST(ReadNumber, SinglesAndWholeNumbersAreReadAsWritten) {
    // 8.37f widened is 8.369999885559082; its own shortest decimal is "8.37".
    EXPECT_EQ(readNumber(8.37f, Term::requiredYield).value, 8.37);
    EXPECT_EQ(readNumber(12.345f, Term::statedRate).value, 12.345);
    EXPECT_EQ(readNumber(std::int64_t{360}, Term::remainingMonths).value, 360.0);
    EXPECT_EQ(std::string(readNumber(std::int64_t{-1}, Term::remainingMonths).error), "a sign is not taken");
    EXPECT_EQ(std::string(readCell(TermCell{.kind = TermCell::Kind::notNumber}, Term::pricePaid).error), "not a number");
    EXPECT_EQ(std::string(readCell(TermCell{}, Term::pricePaid).error), "empty");
}

// The loans of the book's own tests: the worked example, the two limit boxes,
// an unattainable yield, a search that runs out, and a refusal.
const engine::LoanTerms loanTable[] = {
    {100000, 9.5f, 300, 8.37f, 105000}, {100000, 9.5f, 60, 5, 130000},   {100000, 9.5f, 360, 10, 20000},
    {100000, 9.5f, 360, 10.5f, 90000},  {100000, 9.5f, 360, 20.68f, 90000}, {100000, 9.5f, 59, 8.37f, 105000},
};

double orNan(const std::optional<double>& value) { return value ? *value : std::nan(""); }

// The same double, NaN included.
void expectSame(double frame, double book, const char* name, std::size_t row) {
    if (std::isnan(book)) {
        EXPECT_TRUE(std::isnan(frame)) << name << " row " << row;
    } else {
        EXPECT_EQ(frame, book) << name << " row " << row;
    }
}

struct FrameOutput {
    explicit FrameOutput(std::size_t rows)
        : payment(rows), yieldNoPrepay(rows), yieldTwoPayments(rows), impliedPrepay(rows), outcome(rows), trials(rows),
          messages(rows), results{payment, yieldNoPrepay, yieldTwoPayments, outcome, impliedPrepay, trials, messages} {}
    std::vector<double> payment, yieldNoPrepay, yieldTwoPayments, impliedPrepay;
    std::vector<std::uint8_t> outcome;
    std::vector<double> trials;
    std::vector<std::string> messages;
    FrameResults results;
};

// Each kind of column at once: principal as text cells, rate as doubles,
// months as whole numbers, yield as singles and price as doubles.
TEST(AnalyseFrame, GivesEveryRowTheBooksFigures) {
    std::vector<TermCell> principal;
    std::vector<double> rate, price;
    std::vector<std::int64_t> months;
    std::vector<float> yield;
    for (const engine::LoanTerms& loan : loanTable) {
        principal.push_back({.kind = TermCell::Kind::text, .text = std::to_string(static_cast<long>(loan.principalBalance))});
        rate.push_back(9.5);
        months.push_back(static_cast<std::int64_t>(loan.remainingMonths));
        yield.push_back(loan.requiredYield);
        price.push_back(loan.pricePaid);
    }
    const std::size_t rows = std::size(loanTable);
    const FrameColumns columns{{std::span<const TermCell>(principal), std::span<const double>(rate),
                                std::span<const std::int64_t>(months), std::span<const float>(yield),
                                std::span<const double>(price)},
                               rows};
    FrameOutput out(rows);
    analyseFrame(columns, out.results, 3);
    auto schedule = std::make_unique<engine::Schedule>();
    for (std::size_t row = 0; row < rows; ++row) {
        const book::LoanFigures book = book::analyseTerms(loanTable[row], *schedule);
        expectSame(out.payment[row], orNan(book.payment), "payment", row);
        expectSame(out.yieldNoPrepay[row], orNan(book.yieldNoPrepay), "yield_no_prepay", row);
        expectSame(out.yieldTwoPayments[row], orNan(book.yieldTwoPayments), "yield_two_payments", row);
        expectSame(out.impliedPrepay[row], book.impliedPrepay ? book::shownValue(*book.impliedPrepay, 1) : std::nan(""),
                   "implied_prepay", row);
        EXPECT_EQ(out.outcome[row], static_cast<std::uint8_t>(book.outcome)) << row;
        expectSame(out.trials[row], book::analysed(book) ? static_cast<double>(book.trials) : std::nan(""), "trials",
                   row);
        EXPECT_EQ(out.messages[row], book.message) << row;
    }
    EXPECT_EQ(out.impliedPrepay[0], 13.3);  // the worked example
}

TEST(AnalyseFrame, NamesTheFirstCellThatCannotBeRead) {
    const std::vector<double> principal{100000, 100000}, rate{9.5, 9.5}, months{300, 300}, price{105000, 105000};
    const std::vector<double> yield{8.375, std::nan("")};
    const FrameColumns columns{{std::span<const double>(principal), std::span<const double>(rate),
                                std::span<const double>(months), std::span<const double>(yield),
                                std::span<const double>(price)},
                               2};
    FrameOutput out(2);
    analyseFrame(columns, out.results, 1);
    EXPECT_EQ(out.outcome[0], static_cast<std::uint8_t>(book::Outcome::invalid));
    EXPECT_EQ(out.messages[0], "column yield: more decimals than the field holds");
    EXPECT_EQ(out.messages[1], "column yield: empty");
    EXPECT_TRUE(std::isnan(out.payment[1]));
    EXPECT_TRUE(std::isnan(out.trials[1]));
}

struct DeskOutput {
    explicit DeskOutput(std::size_t rows) : messages(rows), results{{}, messages} {
        for (std::size_t i = 0; i < book::deskFigureCount; ++i) {
            figures[i].resize(rows);
            results.figures[i] = figures[i];
        }
    }
    std::array<std::vector<double>, book::deskFigureCount> figures;
    std::vector<std::string> messages;
    DeskResults results;
};

// The worked example three times: as new loans at the stated rate (no net
// rate in the row), at net 9 % and 24 months' age, and with an age the field
// cannot hold. Each row's desk columns are the book's.
TEST(AnalyseFrame, GivesEachRowTheBooksDeskColumns) {
    const std::vector<double> principal(3, 100000), rate(3, 9.5), months(3, 300), yield(3, 8.37), price(3, 105000);
    const std::vector<double> netRate{std::nan(""), 9.0, 9.0};
    const std::vector<TermCell> age{{}, {.kind = TermCell::Kind::text, .text = "24"}, {.kind = TermCell::Kind::number, .number = 2.5}};
    FrameColumns columns{{std::span<const double>(principal), std::span<const double>(rate),
                          std::span<const double>(months), std::span<const double>(yield),
                          std::span<const double>(price)},
                         3, std::span<const double>(netRate), std::span<const TermCell>(age)};
    FrameOutput out(3);
    DeskOutput desk(3);
    out.results.desk = &desk.results;
    analyseFrame(columns, out.results, 2);
    const engine::LoanTerms worked = loanTable[0];
    auto schedule = std::make_unique<engine::Schedule>();
    const book::LoanFigures figures = book::analyseTerms(worked, *schedule);
    const book::DeskInputs inputs[] = {{}, {9.0f, 24}};
    for (std::size_t row = 0; row < 2; ++row) {
        const book::DeskColumns expected = book::deskColumns(worked, figures, inputs[row]);
        for (std::size_t i = 0; i < book::deskFigureCount; ++i) {
            expectSame(desk.figures[i][row], orNan(expected.figures[i].value), "desk figure", row);
        }
        EXPECT_EQ(out.impliedPrepay[row], 13.3) << row;
    }
    EXPECT_EQ(desk.figures[3][0], 11.73);  // implied CPR at the stated rate
    EXPECT_NE(desk.figures[3][1], 11.73);
    EXPECT_EQ(out.outcome[2], static_cast<std::uint8_t>(book::Outcome::invalid));
    EXPECT_EQ(out.messages[2], "column age: the field holds whole numbers only");
    EXPECT_TRUE(std::isnan(desk.figures[0][2]));
    EXPECT_EQ(desk.messages[2], "");
}

// At the implied rate the runoff is the year table the analysis kept.
TEST(YearEndsAtSpeed, AtTheImpliedRateIsTheAnalysisTable) {
    const engine::LoanTerms workedExample{100000, 9.5f, 300, 8.37f, 105000};
    auto schedule = std::make_unique<engine::Schedule>();
    const book::LoanFigures figures = book::analyseTerms(workedExample, *schedule);
    const engine::YearTable table = yearEndsAtSpeed(workedExample, *figures.impliedPrepay, *schedule);
    ASSERT_EQ(table.count, figures.yearEnds.count);
    for (int i = 0; i < table.count; ++i) {
        EXPECT_EQ(table.rows[i].endingBalance, figures.yearEnds.rows[i].endingBalance) << "year " << i + 1;
    }
    // With no prepayment the balance falls more slowly every year.
    const engine::YearTable slow = yearEndsAtSpeed(workedExample, 0.0f, *schedule);
    EXPECT_GT(slow.rows[0].endingBalance, table.rows[0].endingBalance);
    EXPECT_THROW(yearEndsAtSpeed(workedExample, 100.5f, *schedule), std::invalid_argument);
    EXPECT_THROW(yearEndsAtSpeed({100000, 9.5f, 59, 8.37f, 105000}, 10.0f, *schedule), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::python

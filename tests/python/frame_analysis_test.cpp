#include "python/desk_frame.hpp"
#include "python/frame_analysis.hpp"
#include "python/term_cells.hpp"

#include "records/figure_table.hpp"
#include "records/loan_figures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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
    const records::TermReading reading = readNumber(c.value, c.term);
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

struct RoundingCase {
    const char* text;
    int decimals;
    const char* rounded;
};

// Worked by hand: half up on the decimal digits as written, the carry
// running into the whole part; what is no plain numeral is left to the reader.
TEST(RoundedHalfUp, RoundsTheDigitsAsWritten) {
    const RoundingCase cases[] = {
        {"7.909999999999999", 2, "07.91"}, {"9.995", 2, "10.00"}, {"8.37", 2, "8.37"}, {"8.3", 2, "8.3"},
        {"300.5", 0, "0301"},              {"300.49", 0, "0300"},  {".125", 2, "0.13"}, {" 7.125 ", 2, "07.13"},
        {"1e5", 2, "1e5"},                 {"-7.999", 2, "-7.999"}, {"7.9.9", 2, "7.9.9"}, {"", 2, ""},
    };
    for (const RoundingCase& c : cases) EXPECT_EQ(roundedHalfUp(c.text, c.decimals), c.rounded) << c.text;
}

TEST(ReadNumber, RoundsOnlyWhatTheFieldCannotHold) {
    Rounding rounded;
    EXPECT_EQ(readNumber(7.81 + 0.1, Term::requiredYield, &rounded).value, 7.91);
    EXPECT_TRUE(rounded.changed);
    Rounding exact;
    EXPECT_EQ(readNumber(8.37, Term::requiredYield, &exact).value, 8.37);
    EXPECT_EQ(readCell({.kind = TermCell::Kind::text, .text = "8.3700"}, Term::requiredYield, &exact).value, 8.37);
    EXPECT_FALSE(exact.changed);
    // Too many whole digits is no matter of decimals: refused all the same.
    Rounding tooLarge;
    EXPECT_EQ(std::string(readNumber(12345678901.4, Term::principalBalance, &tooLarge).error),
              "more digits before the point than the field holds");
    EXPECT_FALSE(tooLarge.changed);
    EXPECT_EQ(readNumber(2.5, records::DeskInput::age, &rounded).value, 3.0);
}

// The loans of the records' own tests: the worked example, the two limit boxes,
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

// The column of `figure`, as numbers or texts.
const std::span<double>& numbersOf(const OwnedFrameResults& out, records::Figure figure) { return out[figure].numbers; }
const std::vector<std::string>& textsOf(const OwnedFrameResults& out, records::Figure figure) {
    return *out[figure].texts;
}

// Each kind of column at once: principal as text cells, rate as doubles,
// months as whole numbers, yield as singles and price as doubles.
TEST(AnalyseFrame, GivesEveryRowTheRecordsFigures) {
    std::vector<std::string> principalTexts;
    for (const engine::LoanTerms& loan : loanTable) principalTexts.push_back(std::to_string(static_cast<long>(loan.principalBalance)));
    std::vector<TermCell> principal;
    std::vector<double> rate, price;
    std::vector<std::int64_t> months;
    std::vector<float> yield;
    for (const engine::LoanTerms& loan : loanTable) {
        principal.push_back({.kind = TermCell::Kind::text, .text = principalTexts[principal.size()]});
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
    OwnedFrameResults out(rows, false);
    analyseFrame(columns, out.results, 3);
    auto schedule = std::make_unique<engine::Schedule>();
    for (std::size_t row = 0; row < rows; ++row) {
        const records::LoanFigures book = records::analyseTerms(loanTable[row], *schedule);
        for (const records::FigureRule& rule : records::resultFigureRules) {
            const records::FigureValue value = records::figureValue(rule, book, nullptr);
            if (rule.type == records::FigureType::sentence) {
                EXPECT_EQ(textsOf(out, rule.figure)[row], value.text) << rule.name << " row " << row;
            } else if (rule.type != records::FigureType::outcome) {
                expectSame(numbersOf(out, rule.figure)[row], orNan(value.number), rule.name.data(), row);
            }
        }
        EXPECT_EQ(out.outcomes[row], static_cast<std::uint8_t>(book.outcome)) << row;
    }
    EXPECT_EQ(numbersOf(out, records::Figure::impliedPrepay)[0], 13.3);  // the worked example
    EXPECT_TRUE(std::isnan(numbersOf(out, records::Figure::trials)[5]));  // refused: no search ran
}

TEST(AnalyseFrame, NamesTheFirstCellThatCannotBeRead) {
    const std::vector<double> principal{100000, 100000}, rate{9.5, 9.5}, months{300, 300}, price{105000, 105000};
    const std::vector<double> yield{8.375, std::nan("")};
    const FrameColumns columns{{std::span<const double>(principal), std::span<const double>(rate),
                                std::span<const double>(months), std::span<const double>(yield),
                                std::span<const double>(price)},
                               2};
    OwnedFrameResults out(2, false);
    analyseFrame(columns, out.results, 1);
    EXPECT_EQ(out.outcomes[0], static_cast<std::uint8_t>(records::Outcome::invalid));
    EXPECT_EQ(textsOf(out, records::Figure::message)[0], "column yield: more decimals than the field holds");
    EXPECT_EQ(textsOf(out, records::Figure::message)[1], "column yield: empty");
    EXPECT_TRUE(std::isnan(numbersOf(out, records::Figure::payment)[1]));
    EXPECT_TRUE(std::isnan(numbersOf(out, records::Figure::trials)[1]));
}

// The worked example, `rows` times over, as float64 columns.
struct WorkedBook {
    explicit WorkedBook(std::size_t rows)
        : principal(rows, 100000), rate(rows, 9.5), months(rows, 300), yield(rows, 8.37), price(rows, 105000),
          columns{{std::span<const double>(principal), std::span<const double>(rate), std::span<const double>(months),
                   std::span<const double>(yield), std::span<const double>(price)},
                  rows} {}
    std::vector<double> principal, rate, months, yield, price;
    FrameColumns columns;
};

// Some tens of microseconds a loan: seconds of work, stopped at the first look.
TEST(AnalyseFrame, StopsWhenTheCallerSaysSo) {
    constexpr std::size_t rows = 200'000;
    const WorkedBook book(rows);
    OwnedFrameResults out(rows, false);
    const std::span<double> payment = numbersOf(out, records::Figure::payment);
    std::fill(payment.begin(), payment.end(), -1.0);
    int looks = 0;
    EXPECT_FALSE(analyseFrame(book.columns, out.results, 2, [&](std::size_t) { return ++looks < 1; }));
    EXPECT_EQ(looks, 1);
    const auto untouched = std::count(payment.begin(), payment.end(), -1.0);
    EXPECT_GT(untouched, static_cast<long>(rows / 2));
}

// Looked at as it goes, the work is the same, and the rows done only grow.
TEST(AnalyseFrame, GivesTheSameRowsWhileLookedAt) {
    constexpr std::size_t rows = 5'000;
    const WorkedBook book(rows);
    OwnedFrameResults looked(rows, false), alone(rows, false);
    std::vector<std::size_t> done;
    EXPECT_TRUE(analyseFrame(book.columns, looked.results, 3, [&](std::size_t rowsDone) {
        done.push_back(rowsDone);
        return true;
    }));
    analyseFrame(book.columns, alone.results, 3);
    EXPECT_EQ(looked.numbers, alone.numbers);
    EXPECT_EQ(looked.texts, alone.texts);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_TRUE(done.empty() || done.back() <= rows);
}

// The worked example, the same loan bought at the balance at its rate, and
// a yield the field cannot hold: a speed, every speed, and a row the engine
// never sees. The speeds are the engine's own for the same terms.
TEST(ImpliedSpeedColumns, GiveEachRowTheEnginesAnswerOrWhyNot) {
    const std::vector<double> principal(3, 100000), rate(3, 9.5), months(3, 300), price{105000, 100000, 105000};
    const std::vector<double> yield{8.37, 9.5, 8.375};
    const FrameColumns loans{{std::span<const double>(principal), std::span<const double>(rate),
                              std::span<const double>(months), std::span<const double>(yield),
                              std::span<const double>(price)},
                             3};
    std::vector<double> speed(3);
    std::vector<std::uint8_t> verdict(3);
    std::vector<std::string> messages(3);
    ImpliedSpeedColumns results{speed, verdict, messages};
    EXPECT_TRUE(impliedSpeedColumns(loans, &engine::impliedCpr, results, 2));
    EXPECT_EQ(speed[0], engine::impliedCpr({loanTable[0], {}, 0}).speed);
    EXPECT_EQ(verdict[0], static_cast<std::uint8_t>(engine::ImpliedSpeedEnd::found));
    EXPECT_EQ(verdict[1], static_cast<std::uint8_t>(engine::ImpliedSpeedEnd::everySpeed));
    EXPECT_TRUE(std::isnan(speed[1]) && std::isnan(speed[2]));
    EXPECT_EQ(verdict[2], unanswered);
    EXPECT_EQ(messages[2], "column yield: more decimals than the field holds");
    EXPECT_EQ(messages[0], "");

    std::array<std::vector<double>, deskFigureColumnCount> figures;
    std::vector<std::string> reasons(3);
    DeskFigureColumns columns{{}, reasons};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        figures[i].resize(3);
        columns.figures[i] = figures[i];
    }
    // A speed a row, the second above the annual model's 100: refused by the engine.
    const std::vector<double> speeds{13.3, 101, 6};
    EXPECT_TRUE(deskFigureColumns(loans, {engine::SpeedUnit::annual, speeds, {}}, columns, 1));
    EXPECT_EQ(figures[0][0], engine::deskFigures({loanTable[0], {}, 0}, {engine::SpeedUnit::annual, 13.3, {}})
                                 .yieldAtPrice.yield);
    EXPECT_EQ(reasons[0], "");
    EXPECT_EQ(reasons[1], "annual prepayment must be 0 to 100 %");
    EXPECT_EQ(reasons[2], "column yield: more decimals than the field holds");
    EXPECT_TRUE(std::isnan(figures[3][1]) && std::isnan(figures[3][2]));
}

// The worked example three times: as new loans at the stated rate (no net
// rate in the row), at net 9 % and 24 months' age, and with an age the field
// cannot hold. Each row's desk columns are those of records/.
TEST(AnalyseFrame, GivesEachRowTheRecordsDeskColumns) {
    const std::vector<double> principal(3, 100000), rate(3, 9.5), months(3, 300), yield(3, 8.37), price(3, 105000);
    const std::vector<double> netRate{std::nan(""), 9.0, 9.0};
    const std::vector<TermCell> age{{}, {.kind = TermCell::Kind::text, .text = "24"}, {.kind = TermCell::Kind::number, .number = 2.5}};
    FrameColumns columns{{std::span<const double>(principal), std::span<const double>(rate),
                          std::span<const double>(months), std::span<const double>(yield),
                          std::span<const double>(price)},
                         3, std::span<const double>(netRate), std::span<const TermCell>(age)};
    OwnedFrameResults out(3, true);
    analyseFrame(columns, out.results, 2);
    const engine::LoanTerms worked = loanTable[0];
    auto schedule = std::make_unique<engine::Schedule>();
    const records::LoanFigures figures = records::analyseTerms(worked, *schedule);
    const records::DeskInputs inputs[] = {{}, {9.0f, 24}};
    for (std::size_t row = 0; row < 2; ++row) {
        const records::DeskColumns expected = records::deskColumns(worked, figures, inputs[row]);
        for (const records::FigureRule& rule : records::deskFigureRules) {
            if (rule.type != records::FigureType::number) continue;
            expectSame(numbersOf(out, rule.figure)[row], orNan(expected[rule.figure]), rule.name.data(), row);
        }
        EXPECT_EQ(numbersOf(out, records::Figure::impliedPrepay)[row], 13.3) << row;
    }
    EXPECT_EQ(numbersOf(out, records::Figure::impliedCpr)[0], 11.73);  // at the stated rate
    EXPECT_NE(numbersOf(out, records::Figure::impliedCpr)[1], 11.73);
    EXPECT_EQ(out.outcomes[2], static_cast<std::uint8_t>(records::Outcome::invalid));
    EXPECT_EQ(textsOf(out, records::Figure::message)[2], "column age: the field holds whole numbers only");
    EXPECT_TRUE(std::isnan(numbersOf(out, records::Figure::averageLife)[2]));
    EXPECT_EQ(textsOf(out, records::Figure::deskMessage)[2], "");
}

}  // namespace
}  // namespace zembranox::python

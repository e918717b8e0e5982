#include "deal_files/deal_answers.hpp"

#include "engine/deals/tranche_figures.hpp"
#include "textbook_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zembranox::deal_files {
namespace {
using namespace engine;

std::vector<std::string> names(const DealAnswer& a) {
    std::vector<std::string> n;
    for (const DealColumn& c : a.columns) n.push_back(c.name);
    return n;
}

// A row as the batch tool writes it, its cells joined by commas.
std::string written(const DealAnswer& a, std::size_t row) {
    std::string line;
    for (std::size_t c = 0; c < a.columns.size(); ++c) {
        if (c > 0) line += ',';
        line += cellText(a.columns[c], a.rows[row][c]);
    }
    return line;
}

// Month 1 of the sequential deal at 165 PSA: A is paid the collateral's
// 709,923.49 and 7.5 % on its 194.5M (the textbook figures, worked by hand).
TEST(DealAnswers, FlowsARowAMonthATranche) {
    const DealAnswer a = answerDeal(sequentialJson, {DealAnswerKind::flows, {"165 PSA", " 300 psa "}, {}});
    ASSERT_EQ(a.problem, "");
    EXPECT_EQ(names(a), (std::vector<std::string>{"speed", "month", "tranche", "balance", "principal", "interest",
                                                  "accrued", "cash_flow"}));
    ASSERT_EQ(a.rows.size(), 2u * 357 * 4);
    EXPECT_EQ(written(a, 0), "165 PSA,1,A,193790076.51,709923.49,1215625.00,0.00,1925548.49");
    EXPECT_EQ(written(a, 1), "165 PSA,1,B,36000000.00,0.00,225000.00,0.00,225000.00");
    const DealAnswer alone = answerDeal(sequentialJson, {DealAnswerKind::flows, {"300 PSA"}, {}});
    EXPECT_EQ(written(a, 357 * 4), "300 psa,1," + written(alone, 0).substr(10));
}

// At 100 % CPR the collateral is repaid in its first month; no month after it is written.
TEST(DealAnswers, FlowsEndWithTheCollateral) {
    const DealAnswer a = answerDeal(sequentialJson, {DealAnswerKind::flows, {"100 CPR"}, {}});
    EXPECT_EQ(a.rows.size(), 4u);
}

// Lives and windows as the engine's tests have them from the reference
// computation (7.4992, months 81 to 100); a tranche's price is the
// engine's, accrued interest for 11 days of March at its coupon beside it.
TEST(DealAnswers, SummaryPerSpeedAndTranche) {
    const DealAnswer plain = answerDeal(sequentialJson, {DealAnswerKind::summary, {"165 PSA"}, {}});
    ASSERT_EQ(plain.problem, "");
    EXPECT_EQ(names(plain),
              (std::vector<std::string>{"speed", "tranche", "average_life", "first_month", "last_month"}));
    EXPECT_EQ(written(plain, 1), "165 PSA,B,7.49922,81,100");

    const DealAnswer priced =
        answerDeal(sequentialJson, {DealAnswerKind::summary, {"165 PSA"}, {{"A", {QuoteKind::price, 100.0}}}});
    ASSERT_EQ(priced.problem, "");
    EXPECT_EQ(names(priced),
              (std::vector<std::string>{"speed", "tranche", "average_life", "first_month", "last_month", "price",
                                        "accrued", "yield", "mortgage_yield", "macaulay_duration", "modified_duration",
                                        "convexity", "effective_duration", "effective_convexity", "message"}));
    DealFlows flows;
    DealWaterfall(*readDeal(sequentialJson).deal).run(flows, *speedModel({SpeedUnit::psa, 165.0, {}}));
    const PoolPricing a = priceTranche(flows.tranches[0], {{2024, 3, 12}, 55}, {QuoteKind::price, 100.0});
    EXPECT_EQ(priced.rows[0][7].value, a.bondEquivalentYield);
    EXPECT_EQ(priced.rows[0][9].value, a.measures.macaulayDuration);
    EXPECT_EQ(priced.rows[0][6].value, 7.5 * 11 / 360);
    EXPECT_EQ(written(priced, 1), "165 PSA,B,7.49922,81,100,,,,,,,,,,");
}

TEST(DealAnswers, RefusesAQuestionItCannotAnswer) {
    const char* unsettled = R"({"collateral": {"balance": 400, "gross": 8, "net": 7.5, "wam": 360},
                                "tranches": [{"name": "A", "balance": 400, "coupon": 7.5}]})";
    const struct {
        const char* deal;
        DealQuestion question;
        const char* problem;
    } cases[] = {
        {sequentialJson, {DealAnswerKind::flows, {}, {}}, "give at least one speed"},
        {sequentialJson,
         {DealAnswerKind::flows, {"165 PAS"}, {}},
         "speed \"165 PAS\": write it as 150 PSA, 6 CPR, 0.5 SMM or monthly SMMs separated by ';'"},
        {sequentialJson,
         {DealAnswerKind::summary, {"165 PSA"}, {{"E", {QuoteKind::price, 100.0}}}},
         "tranche E: no such tranche to price"},
        {sequentialJson,
         {DealAnswerKind::summary, {"165 PSA"}, {{"A", {QuoteKind::price, 100.0}}, {"A", {QuoteKind::price, 99.0}}}},
         "tranche A: priced twice"},
        {sequentialJson,
         {DealAnswerKind::summary, {"165 PSA"}, {{"A", {QuoteKind::price, -1.0}}}},
         "tranche A: price must be above 0"},
        {unsettled,
         {DealAnswerKind::summary, {"165 PSA"}, {{"A", {QuoteKind::price, 100.0}}}},
         "collateral: settle and delay are needed to price a tranche"},
        {"{",
         {DealAnswerKind::flows, {"165 PSA"}, {}},
         "not JSON: parse error at line 1, column 2: syntax error while parsing object key - unexpected end of input; "
         "expected string literal"},
    };
    for (const auto& c : cases) {
        const DealAnswer a = answerDeal(c.deal, c.question);
        EXPECT_EQ(a.problem, c.problem);
        EXPECT_TRUE(a.rows.empty());
    }
}

// Each tranche's anniversaries, then its average life; the sequential
// deal's A at 100 PSA is 47 % after 5 years, its life 14.1212 years at 0
// PSA and 4.9183 at 100 (tests/reference/deal_figures.py).
TEST(DealAnswers, DecrementTableAsPrinted) {
    const DealAnswer a = answerDeal(sequentialJson, {DealAnswerKind::decrement, {"0 PSA", "100 PSA"}, {}});
    ASSERT_EQ(a.problem, "");
    EXPECT_EQ(names(a), (std::vector<std::string>{"tranche", "year", "0 PSA", "100 PSA"}));
    EXPECT_EQ(written(a, 0), "A,0,100,100");
    EXPECT_EQ(written(a, 5), "A,5,90,47");
    EXPECT_EQ(written(a, 31), "A,average life,14.12,4.92");
    EXPECT_EQ(a.rows.size(), 4u * 32);
}

TEST(DealAnswers, ReadsATranchesQuote) {
    const TextReading<TrancheQuote> read = readTrancheQuote(" A-1 = 101.5", QuoteKind::price);
    ASSERT_TRUE(read.value);
    EXPECT_EQ(read.value->tranche, "A-1");
    EXPECT_EQ(read.value->quote.value, 101.5);
    EXPECT_EQ(readTrancheQuote("A 101.5", QuoteKind::price).problem, "write it as TRANCHE=NUMBER, such as A=101.5");
    EXPECT_EQ(readTrancheQuote("=7", QuoteKind::bondEquivalentYield).problem, "a tranche's name comes before the =");
    EXPECT_EQ(readTrancheQuote("A=par", QuoteKind::price).problem, "not a number after the =");
}

}  // namespace
}  // namespace zembranox::deal_files

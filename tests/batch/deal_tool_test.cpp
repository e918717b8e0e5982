// zembranox-batch deal as a script meets it: the four-class sequential deal
// on the textbook collateral answered as CSV, read from a file or standard
// input, and every refusal made before anything is written. The figures are
// docs/deals.md's worked examples, from the reference computation
// tests/reference/deal_figures.py and the textbook's month 1.
#include "../deal_files/textbook_json.hpp"
#include "batch_process.hpp"
#include "output_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace zembranox::batch {
namespace {

using deal_files::sequentialJson;
using testing::BatchFolder;
using testing::csvRecords;
using testing::Finished;
using testing::lines;

// The cells of the row whose first cells are `key`.
std::vector<std::string> rowStarting(const std::string& out, const std::vector<std::string>& key) {
    for (const std::vector<std::string>& row : csvRecords(out)) {
        if (row.size() >= key.size() && std::equal(key.begin(), key.end(), row.begin())) return row;
    }
    return {};
}

// A row a speed, month and tranche, every month of the collateral's 357;
// month 1 pays A the collateral's 709,923.49 and 7.5 % on its 194.5M.
TEST(DealTool, FlowsARowASpeedAMonthATranche) {
    BatchFolder folder;
    folder.write("deal.json", sequentialJson);
    const Finished run = folder.run({"deal", "deal.json", "--speed", "165 PSA", "--speed", " 300 psa "});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 1 + 2u * 357 * 4);
    EXPECT_EQ(out[0], "speed,month,tranche,balance,principal,interest,accrued,cash_flow");
    EXPECT_EQ(out[1], "165 PSA,1,A,193790076.51,709923.49,1215625.00,0.00,1925548.49");
    EXPECT_TRUE(out[1 + 357 * 4].starts_with("300 psa,1,A,")) << out[1 + 357 * 4];
    EXPECT_TRUE(out.back().starts_with("300 psa,357,D,0.00,")) << out.back();
}

// Lives and windows at 165 PSA; A priced at 101.5 and D at a 7.9 % yield,
// the others empty.
TEST(DealTool, SummaryAndTheFiguresOfTheTranchesPriced) {
    BatchFolder folder;
    folder.write("deal.json", sequentialJson);
    const Finished run =
        folder.run({"deal", "deal.json", "--speed", "165 PSA", "--summary", "--price", "A=101.5", "--yield", "D=7.9"});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 5u) << run.out;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"speed", "tranche", "average_life", "first_month", "last_month",
                                                 "price", "accrued", "yield", "mortgage_yield", "macaulay_duration",
                                                 "modified_duration", "convexity", "effective_duration",
                                                 "effective_convexity", "message"}));
    const std::vector<std::vector<std::string>> lives{
        {"A", "3.49", "1", "81"},
        {"B", "7.50", "81", "100"},
        {"C", "11.21", "100", "178"},
        {"D", "20.28", "178", "357"}};
    for (std::size_t t = 0; t < lives.size(); ++t) {
        const std::vector<std::string>& row = rows[t + 1];
        EXPECT_EQ(row[1], lives[t][0]);
        EXPECT_NEAR(std::stod(row[2]), std::stod(lives[t][1]), 0.005) << row[1];
        EXPECT_EQ(std::vector(row.begin() + 3, row.begin() + 5), std::vector(lives[t].begin() + 2, lives[t].end()));
    }
    EXPECT_NEAR(std::stod(rows[1][7]), 6.9422, 5e-5);   // A's yield at 101.5
    EXPECT_NEAR(std::stod(rows[1][10]), 2.9498, 5e-5);  // and its modified duration
    EXPECT_NEAR(std::stod(rows[4][5]), 96.7498, 5e-5);  // D's price at 7.9 %
    EXPECT_NEAR(std::stod(rows[4][10]), 9.8527, 5e-5);
    EXPECT_EQ(std::vector(rows[2].begin() + 5, rows[2].end()), std::vector<std::string>(10));
}

// B at 100 PSA still holds a sliver after 12 years: "*".
TEST(DealTool, DecrementTableAColumnASpeed) {
    BatchFolder folder;
    folder.write("deal.json", sequentialJson);
    const Finished run = folder.run({"deal", "deal.json", "--decrement", "--speed", "0 PSA", "--speed", "100 PSA",
                                     "--speed", "165 PSA", "--speed", "300 PSA"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lines(run.out)[0], "tranche,year,0 PSA,100 PSA,165 PSA,300 PSA");
    const std::vector<std::vector<std::string>> expected{
        {"B", "8", "100", "100", "16", "0"},  {"B", "10", "100", "87", "0", "0"},
        {"B", "12", "100", "*", "0", "0"},    {"B", "22", "98", "0", "0", "0"},
        {"A", "average life", "14.12", "4.92", "3.49", "2.34"},
        {"D", "average life", "28.70", "24.60", "20.28", "13.37"}};
    for (const std::vector<std::string>& row : expected) {
        EXPECT_EQ(rowStarting(run.out, {row[0], row[1]}), row) << row[0] << " " << row[1];
    }
}

// None named, or "-", is standard input, as for every command; an answer
// asked for twice is asked for once.
TEST(DealTool, ReadsTheDealFromStandardInput) {
    BatchFolder folder;
    folder.write("deal.json", sequentialJson);
    const Finished file = folder.run({"deal", "deal.json", "--speed", "165 PSA", "--summary"});
    EXPECT_EQ(folder.run({"deal", "--speed", "165 PSA", "--summary", "--summary"}, sequentialJson).out, file.out);
    EXPECT_EQ(folder.run({"deal", "-", "--speed", "165 PSA", "--summary"}, sequentialJson).out, file.out);
    EXPECT_EQ(lines(file.out).size(), 5u);
}

// Status 2 and the reason, nothing on standard output, and an -o file from
// before left as it was with nothing beside it.
TEST(DealTool, RefusesBeforeWritingAnything) {
    const std::string over = R"({"collateral": {"balance": 400000000, "gross": 8.125, "net": 7.5, "wam": 357},
        "tranches": [{"name": "A", "balance": 300000000, "coupon": 7.5},
                     {"name": "B", "balance": 110000000, "coupon": 8}]})";
    const std::string unsettled = R"({"collateral": {"balance": 400, "gross": 8, "net": 7.5, "wam": 360},
        "tranches": [{"name": "A", "balance": 400, "coupon": 7.5}]})";
    const std::string usage = "\nTry 'zembranox-batch deal --help' for the options.\n";
    struct Case {
        std::vector<std::string> words;  // after "deal"
        std::string err;                 // after "zembranox-batch deal: "
    };
    const Case cases[] = {
        {{"over.json", "--speed", "165 PSA"},
         "over.json: tranche B: the balances to it add up to 410,000,000, above the collateral's 400,000,000\n"},
        {{"missing.json", "--speed", "165 PSA"}, "missing.json: cannot open: No such file or directory\n"},
        {{"deal.json", "--speed", "165 PSA", "--summary", "--price", "E=100"},
         "deal.json: tranche E: no such tranche to price\n"},
        {{"unsettled.json", "--speed", "165 PSA", "--summary", "--price", "A=100"},
         "unsettled.json: collateral: settle and delay are needed to price a tranche\n"},
        {{"deal.json"}, "give the speeds to answer the deal at, such as --speed \"165 PSA\"" + usage},
        {{"deal.json", "--speed", "165 PAS"},
         "--speed '165 PAS': write it as 150 PSA, 6 CPR, 0.5 SMM or monthly SMMs separated by ';'" + usage},
        {{"deal.json", "--speed", "1 CPR", "--summary", "--price", "A 101"},
         "--price 'A 101': write it as TRANCHE=NUMBER, such as A=101.5" + usage},
        {{"deal.json", "--speed", "1 CPR", "--summary", "--yield", "A=-200"},
         "--yield 'A=-200': bond-equivalent yield must be above -200 %" + usage},
        {{"deal.json", "--speed", "1 CPR", "--summary", "--decrement"},
         "--summary and --decrement are two answers: ask for one" + usage},
        {{"deal.json", "--speed", "1 CPR", "--price", "A=100"},
         "--price and --yield are the summary's: give --summary with them" + usage},
        {{"deal.json", "over.json", "--speed", "1 CPR"}, "deal reads one deal file, not 2" + usage},
        {{"deal.json", "--speed", "1 CPR", "-c", "speed=pace"},
         "--columns, --delimiter and --max-row-bytes read rows, and a deal file has none" + usage},
        {{"deal.json", "--speed", "1 CPR", "-d", "|"},
         "--columns, --delimiter and --max-row-bytes read rows, and a deal file has none" + usage},
        {{"deal.json", "--speed", "1 CPR", "--max-row-bytes", "2K"},
         "--columns, --delimiter and --max-row-bytes read rows, and a deal file has none" + usage},
    };
    BatchFolder folder;
    folder.write("deal.json", sequentialJson);
    folder.write("over.json", over);
    folder.write("unsettled.json", unsettled);
    folder.write("out.csv", "an earlier run\n");
    for (const Case& c : cases) {
        std::vector<std::string> words{"deal", "-o", "out.csv"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const Finished run = folder.run(words);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, "zembranox-batch deal: " + c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(folder.read("out.csv"), "an earlier run\n");
        EXPECT_EQ(folder.files(), (std::vector<std::string>{"deal.json", "out.csv", "over.json", "unsettled.json"}));
    }
}

// Standard input that does not end (a device named by mistake) is not
// held past what any deal could be.
TEST(DealTool, BoundsWhatItReadsOfADeal) {
    BatchFolder folder;
    const Finished run = folder.run({"deal", "/dev/zero", "--speed", "165 PSA"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zembranox-batch deal: /dev/zero: longer than 16 MiB, more than a deal holds\n");
}

// A balance near the largest double makes the average life's sum overflow:
// written empty and said, status 1, the rest of the row standing; a
// tranche's figures that could not be worked out are said the same way.
TEST(DealTool, AFigureThatIsNotFiniteIsWrittenEmptyAndSaid) {
    BatchFolder folder;
    folder.write("huge.json", R"({"collateral": {"balance": 1.7e308, "gross": 8.125, "net": 7.5, "wam": 357,
                                                  "settle": "2024-03-12", "delay": 55},
                                   "tranches": [{"name": "A", "balance": 1.7e308, "coupon": 7.5}]})");
    const Finished life = folder.run({"deal", "huge.json", "--speed", "165 PSA", "--summary"});
    EXPECT_EQ(life.status, 1);
    EXPECT_EQ(life.out, "speed,tranche,average_life,first_month,last_month\n165 PSA,A,,1,357\n");
    EXPECT_EQ(life.err, "huge.json: output line 2: arithmetic failure: average_life is not a finite number\n");
    const Finished priced = folder.run({"deal", "huge.json", "--speed", "165 PSA", "--summary", "--price", "A=100"});
    EXPECT_EQ(priced.status, 1);
    EXPECT_EQ(csvRecords(priced.out).at(1).back(), "arithmetic failure: yield at a price");
    EXPECT_EQ(priced.err, "huge.json: output line 2: arithmetic failure: yield at a price\n");
}

}  // namespace
}  // namespace zembranox::batch

// `zembranox-batch table` as a script meets it: the CSV of each loan's
// table, the statuses and the messages.
#include "batch_process.hpp"
#include "output_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace zembranox::batch {
namespace {

using testing::BatchFolder;
using testing::csvRecords;
using testing::Finished;
using testing::lines;

using Records = std::vector<std::vector<std::string>>;

const std::vector<std::string> workedExample = {"--principal", "100000", "--rate", "9.5", "--months", "300",
                                                "--yield",     "8.37",   "--price", "105000"};

std::vector<std::string> withLoan(std::vector<std::string> arguments, const std::vector<std::string>& loan) {
    arguments.insert(arguments.begin() + 1, loan.begin(), loan.end());
    return arguments;
}

// One table: its header, `prices` price rows, the two figure rows and `years` decrement rows.
void expectTableShape(const Records& rows, std::size_t first, const std::vector<std::string>& header,
                      std::size_t prices, std::size_t years) {
    ASSERT_GE(rows.size(), first + 1 + prices + 2 + years);
    EXPECT_EQ(rows[first], header);
    for (std::size_t i = first; i < first + 1 + prices + 2 + years; ++i) {
        EXPECT_EQ(rows[i].size(), header.size()) << "row " << i;
    }
    EXPECT_EQ(rows[first + 1 + prices][0], "average life");
    EXPECT_EQ(rows[first + 2 + prices][0], "modified duration");
    for (std::size_t year = 1; year <= years; ++year) {
        EXPECT_EQ(rows[first + 2 + prices + year][0], "year " + std::to_string(year));
    }
}

// At 0 CPR the flows are the schedule's with no prepayment, so the yield at
// the price paid is the worked example's yield with no prepayment, 8.90; the
// last year ends with nothing left at every speed.
TEST(TableTool, OneLoanByOptionsAsCsv) {
    BatchFolder folder;
    const Finished run = folder.run(withLoan({"table", "--speeds", "0:30:10", "--prices", "95:105:5"}, workedExample));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Records rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 1u + 3 + 2 + 25) << run.out;
    expectTableShape(rows, 0, {"price", "0", "10", "20", "30"}, 3, 25);
    EXPECT_EQ(rows[1][0], "95");
    EXPECT_EQ(rows[3][0], "105");
    EXPECT_EQ(rows[3][1], "8.90");
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"year 25", "0.00", "0.00", "0.00", "0.00"}));
    // Higher speeds at a premium: the yield falls across the row and the life shortens.
    EXPECT_GT(std::stod(rows[3][1]), std::stod(rows[3][4]));
    EXPECT_GT(std::stod(rows[4][1]), std::stod(rows[4][4]));
}

// With no --prices, the loan's own 105 % and four points either side.
TEST(TableTool, PricesCentreOnTheLoansOwnPrice) {
    BatchFolder folder;
    const Finished run = folder.run(withLoan({"table", "--model", "psa"}, workedExample));
    EXPECT_EQ(run.status, 0) << run.err;
    const Records rows = csvRecords(run.out);
    expectTableShape(rows, 0, {"price", "0", "100", "200", "300", "400", "500"}, 9, 25);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(rows[1 + i][0], std::to_string(101 + i));
}

// Each loan's table begins with a row naming it by the columns that only
// identify it, and tables are parted by a blank line. The refused and the
// unreadable loans are told on standard error, the others still tabled.
TEST(TableTool, AFileOfLoans) {
    BatchFolder folder;
    folder.write("loans.csv", "id,principal,rate,months,yield,price,net_rate,age\n"
                              "A1,100000,9.5,300,8.37,105000,,\n"
                              "none,100000,9.5,0,8.37,105000,,\n"
                              "bad,100000,9.5,300,8.37,105000,9.1255,\n"
                              "A2,100000,9.5,240,8.37,105000,9,24\n");
    const Finished run =
        folder.run({"table", "--speeds", "0,100", "--model", "psa", "--prices", "100,105", "loans.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "loans.csv: line 3: remaining life must be a whole number of months from 1 to 360\n"
                       "loans.csv: line 4, column net_rate: more decimals than the field holds\n");
    const Records rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 2 * (1u + 1 + 2 + 2) + 25 + 20) << run.out;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"id", "A1"}));
    expectTableShape(rows, 1, {"price", "0", "100"}, 2, 25);
    EXPECT_EQ(rows[31], (std::vector<std::string>{"id", "A2"}));
    expectTableShape(rows, 32, {"price", "0", "100"}, 2, 20);
    // At the balance, the yield is the coupon the investor is paid: 9.5, and 9 net.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"100", "9.50", "9.50"}));
    EXPECT_EQ(rows[33], (std::vector<std::string>{"100", "9.00", "9.00"}));
    EXPECT_NE(run.out.find("\nyear 25,0.00,0.00\n\nid,A2\n"), std::string::npos) << run.out;
}

// A price equal to the balance at a yield equal to the stated rate: every
// speed of every model returns the stated rate (an invariant of level-payment
// loans: each month's flow is the interest at the rate on the balance before
// it plus principal returned at par).
TEST(TableTool, AtParEverySpeedYieldsTheStatedRate) {
    BatchFolder folder;
    for (const char* model : {"annual", "cpr", "psa"}) {
        const Finished run = folder.run({"table", "--principal", "100000", "--rate", "8.5", "--months", "360",
                                         "--yield", "8.5", "--price", "100000", "--model", model, "--speeds",
                                         "0:30:10", "--prices", "99,100,101"});
        EXPECT_EQ(run.status, 0) << run.err;
        const Records rows = csvRecords(run.out);
        ASSERT_GE(rows.size(), 3u) << run.out;
        EXPECT_EQ(rows[2], (std::vector<std::string>{"100", "8.50", "8.50", "8.50", "8.50"})) << model;
    }
}

// A yield below 0 is shown (the engine's table tests work -48.10 out by
// hand); a cell with none is empty and the rest of the table stands. A
// price is labelled as typed, not rounded to 0.
TEST(TableTool, ACellWithoutAYieldIsEmptyAndTheTableStands) {
    BatchFolder folder;
    const Finished run =
        folder.run(withLoan({"table", "--speeds", "0,100", "--prices", "105,0.0000004"}, workedExample));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const Records rows = csvRecords(run.out);
    ASSERT_NO_FATAL_FAILURE(expectTableShape(rows, 0, {"price", "0", "100"}, 2, 25)) << run.out;
    EXPECT_EQ(rows[1], (std::vector<std::string>{"105", "8.90", "-48.10"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"0.0000004", "", ""}));
}

// Nothing on standard output, a message naming the option, status 2.
TEST(TableTool, BadOptions) {
    BatchFolder folder;
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--speeds", "10:0:5"}, "--speeds: the range 10:0:5 is empty"},
        {{"--speeds", "0:30:0"}, "--speeds: the step of the range 0:30:0 is 0"},
        {{"--speeds", "0,five"}, "--speeds: 'five' is not a number"},
        {{"--speeds", "120"}, "--speeds: CPR must be 0 to 100 %, not 120"},
        {{"--model", "annual", "--speeds", "0,101"}, "--speeds: annual prepayment must be 0 to 100 %, not 101"},
        {{"--speeds", "-100", "--model", "psa"}, "--speeds: PSA must be 0 or above, not -100"},
        {{"--model", "smm"}, "--model is annual, cpr or psa, not 'smm'"},
        {{"--prices", "0"}, "--prices: a price must be above 0 % of the balance, not 0"},
        {{"--prices", "-1:2:1"}, "--prices: a price must be above 0 % of the balance, not -1"},
        {{"--prices", "1,-0.0000004"}, "--prices: a price must be above 0 % of the balance, not -0.0000004"},
        {{"--format", "xml"}, "--format is text or csv, not 'xml'"},
        {{"--rate", "9.5001"}, "--rate: more decimals than the field holds"},
        {{"--net-rate", "100"}, "--net-rate: more digits before the point than the field holds"},
        {{"--net-rate", "9.75"}, "--net-rate: above the stated rate, more than the loans pay"},
        {{"--age", "2.5"}, "--age: the field holds whole numbers only"},
        {{"--jobs", "0"}, "--jobs takes a whole number from 1 to 1024, not '0'"},
        {{"loans.csv"}, "a loan is given by options or read from files, not both"},
    };
    for (const auto& [arguments, message] : cases) {
        std::vector<std::string> line = withLoan({"table"}, workedExample);
        line.insert(line.end(), arguments.begin(), arguments.end());
        const Finished bad = folder.run(line);
        EXPECT_EQ(bad.status, 2) << message;
        EXPECT_EQ(bad.out, "") << message;
        EXPECT_EQ(bad.err, "zembranox-batch table: " + message +
                               "\nTry 'zembranox-batch table --help' for the options.\n");
    }
    const Finished partial = folder.run({"table", "--rate", "9.5", "--months", "300"});
    EXPECT_EQ(partial.status, 2);
    EXPECT_EQ(lines(partial.err).front(),
              "zembranox-batch table: the loan given by options lacks --principal, --yield, --price");
}

// A table takes any loan the desk can compute, as every desk figure does: a
// life under the entry screen's 60 months, a rate above its 50 %, any price
// on either side of the balance; only terms it cannot compute are refused.
TEST(TableTool, TheDeskRefusesOnlyALoanItCannotCompute) {
    BatchFolder folder;
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--months", "59"}, ""},
        {{"--rate", "51"}, ""},
        {{"--yield", "10", "--price", "100000"}, ""},  // a discount yield at par
        {{"--months", "0"}, "remaining life must be a whole number of months from 1 to 360"},
        {{"--rate", "0"}, "stated rate must be above 0 and at most 100"},
        {{"--price", "0"}, "price paid must be above 0"},
    };
    for (const auto& [terms, message] : cases) {
        std::vector<std::string> line = withLoan({"table"}, workedExample);
        line.insert(line.end(), terms.begin(), terms.end());
        const Finished run = folder.run(line);
        EXPECT_EQ(run.status, message.empty() ? 0 : 1) << message;
        EXPECT_EQ(run.out.empty(), !message.empty()) << message;
        EXPECT_EQ(run.err, message.empty() ? "" : "the loan given by options: " + message + "\n");
    }
}

// As text: the terms above the table, and under them every row of the table
// as wide as the others, the numbers right-aligned in their columns.
TEST(TableTool, TextLinesUpItsColumns) {
    BatchFolder folder;
    const Finished run =
        folder.run(withLoan({"table", "--format", "text", "--speeds", "0,15.5", "--prices", "95,105"}, workedExample));
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    EXPECT_EQ(out.at(0), "principal 100000, rate 9.5 %, 300 months, required yield 8.37 %, price 105000 "
                         "(105 % of the balance)");
    const auto header =
        std::find_if(out.begin(), out.end(), [](const std::string& line) { return line.starts_with("price "); });
    ASSERT_NE(header, out.end()) << run.out;
    EXPECT_TRUE(header->ends_with("     0   15.5")) << *header;
    std::size_t rows = 0;
    for (auto line = header; line != out.end(); ++line) {
        if (line->empty()) continue;
        EXPECT_EQ(line->size(), header->size()) << *line;
        ++rows;
    }
    EXPECT_EQ(rows, 1u + 2 + 2 + 25);
}

// On many threads the tables and the messages come in input order, byte for
// byte as on one.
TEST(TableTool, OneJobAndEightJobsWriteTheSameBytes) {
    std::string text = "id,principal,rate,months,yield,price\n";
    for (int i = 0; i < 300; ++i) {
        text += std::to_string(i) + ",100000,9.5," + (i % 50 == 7 ? std::string("x") : std::to_string(60 + (i * 7) % 301)) + "," +
                std::to_string(4 + i % 8) + "." + std::to_string(i % 100) + "," +
                std::to_string(90000 + (i * 37) % 30000) + "\n";
    }
    BatchFolder folder;
    folder.write("loans.csv", text);
    const Finished alone = folder.run({"table", "--jobs", "1", "--speeds", "0:30:10", "loans.csv"});
    const Finished together = folder.run({"table", "-j", "8", "--speeds", "0:30:10", "loans.csv"});
    EXPECT_EQ(alone.status, 1);
    ASSERT_EQ(lines(alone.err).size(), 6u) << alone.err;
    EXPECT_EQ(lines(alone.err).at(0), "loans.csv: line 9, column months: not a number");
    EXPECT_EQ(csvRecords(alone.out).at(0), (std::vector<std::string>{"id", "0"}));
    EXPECT_TRUE(alone.out == together.out);
    EXPECT_EQ(alone.err, together.err);
    EXPECT_EQ(together.status, 1);
}

// Text is for a terminal: what a carried column holds is shown, and its
// control bytes escaped; CSV carries them as they are.
TEST(TableTool, TextShowsControlBytesEscaped) {
    BatchFolder folder;
    folder.write("loans.csv", "id\x1b[2J,principal,rate,months,yield,price\n"
                              "\"a\x1b]0;owned\x07\rb\\\xc2\x9b\xff\",100000,9.5,300,8.37,105000\n");
    const Finished text = folder.run({"table", "--format", "text", "--speeds", "0", "--prices", "105", "loans.csv"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(lines(text.out).at(0), "loans.csv, line 2: id\\x1B[2J a\\x1B]0;owned\\x07\\x0Db\\\\\\u009B\\xFF");
    const Finished csv = folder.run({"table", "--format", "csv", "--speeds", "0", "--prices", "105", "loans.csv"});
    EXPECT_EQ(csvRecords(csv.out).at(0),
              (std::vector<std::string>{"id\x1b[2J", "a\x1b]0;owned\x07\rb\\\xc2\x9b\xff"}));
}

}  // namespace
}  // namespace zembranox::batch

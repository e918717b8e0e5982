// The standard's commands as a script meets them: a pool file in the
// agencies' own shape, the figures, the verdicts, the statuses.
#include "batch/column_map.hpp"
#include "batch_process.hpp"
#include "output_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zembranox::batch {
namespace {

using testing::BatchFolder;
using testing::csvRecords;
using testing::Finished;
using testing::lines;

using Records = std::vector<std::vector<std::string>>;

double rounded(const std::string& text, double scale) { return std::floor(std::stod(text) * scale + 0.5) / scale; }

// The market's one-month example (a Ginnie I 9 % pool, WAC 9.5, 344 of
// 359 months left, loans 16 months old) in a pipe-delimited file with
// names of its own, beside rows that cannot give a speed.
const std::string pipeFile = "POOL|COUPON|ORIG_TERM|WAM|WALA|F1|F2\n"
                             "GN1|9.5|359|344|16|0.85150625|0.84732282\n"
                             "ROSE|9.5|359|344|16|0.85|0.86\n"
                             "ABSENT|9.5|359|344|16||0.5\n"
                             "NOAGE|9.5|359|344||0.85150625|0.84732282\n"
                             "TEXT|nine|359|344|16|0.85|0.84\n";
const std::string pipeColumns = "wac=COUPON,original_term=ORIG_TERM,age=WALA,start_factor=F1,end_factor=F2";

TEST(HistoricalSpeed, PipeFileWithItsOwnNamesGivesAVerdictPerRow) {
    BatchFolder folder;
    folder.write("pools.txt", pipeFile);
    const Finished run = folder.run({"historical-speed", "--delimiter", "|", "--columns", pipeColumns, "pools.txt"});
    EXPECT_EQ(run.status, 1);
    const Records rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 6u) << run.out;
    ASSERT_EQ(rows[0].size(), 16u);
    EXPECT_EQ(rows[0][10], "smm");
    EXPECT_EQ(rounded(rows[1][10], 1e6), 0.435270);
    EXPECT_EQ(rounded(rows[1][11], 1e4), 5.1000);
    EXPECT_EQ(rounded(rows[1][12], 1e2), 150.00);
    EXPECT_EQ(rows[1][14], "found");
    EXPECT_EQ(rows[2][14], "factor-rose");
    EXPECT_EQ(rows[3][14], "no-start-factor");
    EXPECT_EQ(rows[4][14], "found");
    EXPECT_EQ(rows[4][12], "");  // no age, no PSA
    EXPECT_EQ(rows[5][14], "unreadable");
    const std::vector<std::string> messages = lines(run.err);
    ASSERT_EQ(messages.size(), 4u) << run.err;
    EXPECT_EQ(messages[0].rfind("pools.txt: line 3: the later factor is above the first", 0), 0u);
    EXPECT_EQ(messages[3], "pools.txt: line 6: wac: 'nine' is not a number");
}

// The example pool without its WAC and WALA: the generic assumptions give
// 9.5 (a Ginnie I 9 % pool's) and the calculated loan age, 360 - 344 = 16.
TEST(HistoricalSpeed, GenericAssumptionsFillABareRecord) {
    BatchFolder folder;
    folder.write("pools.csv", "original_term,wam,original_maturity,net_coupon,programme,start_factor,end_factor\n"
                              "359,344,360,9.0,GNMA I,0.85150625,0.84732282\n"
                              "359,344,,,,0.85150625,0.84732282\n");
    const Finished run = folder.run({"historical-speed", "pools.csv"});
    EXPECT_EQ(run.status, 1);
    const Records rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 3u) << run.out;
    EXPECT_EQ(rounded(rows[1][12], 1e2), 150.00);
    EXPECT_EQ(rows[2][14], "unreadable");
    EXPECT_EQ(lines(run.err), (std::vector<std::string>{
                                  "pools.csv: line 3: wac: missing, and no net_coupon and programme give one"}));
}

// Two groups; the pool absent at the start and the pool without a face are
// left out of their groups and named.
TEST(PeriodSpeed, GroupsByAColumnAndNamesThePoolsLeftOut) {
    BatchFolder folder;
    folder.write("pools.csv", "deal,wac,original_term,wam,age,start_factor,end_factor,original_face\n"
                              "X,9.5,359,344,16,0.85150625,0.84732282,1000000\n"
                              "X,9.5,359,344,16,,0.5,5000000\n"
                              "Y,8,360,300,60,0.6,0.58,2000000\n"
                              "Y,9.5,359,344,16,0.85150625,0.84732282,\n");
    const Finished run = folder.run({"period-speed", "--group", "deal", "pools.csv"});
    EXPECT_EQ(run.status, 1);
    const Records rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 3u) << run.out;
    EXPECT_EQ(rows[0][0], "deal");
    EXPECT_EQ(rows[1], (std::vector<std::string>{rows[1][0], "1", "1", "1", rows[1][4], rows[1][5], rows[1][6],
                                                 rows[1][7], rows[1][8], "found", ""}));
    EXPECT_EQ(rows[1][0], "X");
    EXPECT_EQ(rounded(rows[1][8], 1e2), 150.00);  // the one pool used is the example's
    EXPECT_EQ(rows[2][0], "Y");
    EXPECT_EQ(rows[2][2], "1");
    EXPECT_EQ(rows[2][3], "1");
    const std::vector<std::string> messages = lines(run.err);
    ASSERT_EQ(messages.size(), 2u) << run.err;
    EXPECT_EQ(messages[0].rfind("pools.csv: line 3: left out: the first factor is missing", 0), 0u) << run.err;
    EXPECT_EQ(messages[1].rfind("pools.csv: line 5: left out: no original face", 0), 0u) << run.err;
}

// The market's example B (150 PSA, 100 SDA, 12 months, 20 %, advanced):
// its cumulative defaults are the 2.78 % its matrix prints.
TEST(DefaultFlowsCommand, TotalsAndMonthsOfThePrintedExample) {
    BatchFolder folder;
    folder.write("pools.csv", "name,balance,wac,wam,age,prepayment,default,lag,severity,advanced\n"
                              "B,100000000,8,360,0,150 PSA,100 SDA,12,20,yes\n");
    const Finished totals = folder.run({"default-flows", "--totals", "pools.csv"});
    EXPECT_EQ(totals.status, 0) << totals.err;
    const Records rows = csvRecords(totals.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][10], "months");
    EXPECT_EQ(rows[1][10], "360");
    EXPECT_EQ(rows[0][rows[0].size() - 2], "cumulative_loss_rate");
    EXPECT_EQ(rows[0].back(), "message");
    EXPECT_EQ(rounded(rows[1][rows[1].size() - 3], 1e2), 2.78);
    EXPECT_EQ(rows[1].back(), "");
    const Finished months = folder.run({"default-flows", "pools.csv"});
    EXPECT_EQ(months.status, 0) << months.err;
    EXPECT_EQ(csvRecords(months.out).size(), 361u);
}

// A pool that cannot run keeps its row, its figures empty and the reason in
// the message, as every command writes a row it refuses.
TEST(DefaultFlowsCommand, RowsThatCannotRunAreNamedTheOthersWritten) {
    BatchFolder folder;
    folder.write("pools.csv", "name,balance,wac,wam,prepayment,default,lag,severity\n"
                              "noage,1e8,8,360,150 PSA,100 SDA,12,20\n"
                              "word,1e8,8,360,fast,1 MDR,12,20\n"
                              "const,1e8,8,360,1 SMM,1 MDR,12,20\n");
    const Finished run = folder.run({"default-flows", "--totals", "pools.csv"});
    EXPECT_EQ(run.status, 1);
    const Records rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out;
    const std::vector<std::string> messages = lines(run.err);
    ASSERT_EQ(messages.size(), 2u) << run.err;
    EXPECT_EQ(messages[0].rfind("pools.csv: line 2: age:", 0), 0u);
    const std::string fast = "prepayment: 'fast': write it as 150 PSA, 6 CPR, 0.5 SMM or monthly SMMs separated by ';'";
    EXPECT_EQ(messages[1], "pools.csv: line 3: " + fast);
    EXPECT_EQ(rows[2][0], "word");
    EXPECT_EQ(rows[2][8], "");
    EXPECT_EQ(rows[2].back(), fast);
    EXPECT_EQ(rows[3][8], "360");
    EXPECT_EQ(rows[3].back(), "");
}

struct UsageError {
    std::vector<std::string> arguments;
    std::string message;
};

TEST(PoolFileTool, UsageAndHeaderErrorsExitTwo) {
    BatchFolder folder;
    folder.write("pools.csv", "wac,original_term,wam,start_factor\n9.5,360,344,0.8\n");
    for (const UsageError& c : {UsageError{{"historical-speed", "pools.csv"}, "lacks the column \"end_factor\""},
                                UsageError{{"historical-speed", "-c", "coupon=X", "pools.csv"}, "does not read"},
                                UsageError{{"historical-speed", "-c", "wac", "pools.csv"}, "NAME=COLUMN"},
                                UsageError{{"historical-speed", "-d", "||", "pools.csv"}, "one character"},
                                UsageError{{"default-flows", "--months", "3", "pools.csv"}, "unknown option '--months'"},
                                UsageError{{"period-speed", "--months", "0", "pools.csv"}, "1 or more"},
                                UsageError{{"historical-speed", "missing.csv"}, "cannot open"}}) {
        const Finished run = folder.run(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments[1];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    const Finished help = folder.run({"period_speed", "--help"});  // spelled as the Python function
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--group COLUMN"), std::string::npos);
}

TEST(ColumnMap, ReadsPairsAndDelimiters) {
    const ColumnMap map = readColumnMap(" wac = WAC_PCT ,age=WALA");
    EXPECT_EQ(map.error, "");
    ASSERT_EQ(map.renames.size(), 2u);
    EXPECT_EQ(map.renames[0], (std::pair<std::string, std::string>{"wac", "WAC_PCT"}));
    EXPECT_NE(readColumnMap("wac=").error, "");
    EXPECT_NE(readColumnMap("").error, "");
    EXPECT_EQ(readDelimiter("|").value, '|');
    EXPECT_EQ(readDelimiter("tab").value, '\t');
    EXPECT_NE(readDelimiter("\"").error, "");
}

// The loans' own tool reads a pipe-delimited file under its own names, and
// keeps those names in what it writes.
TEST(ColumnOptions, LoanFileWithItsOwnNames) {
    BatchFolder folder;
    folder.write("loans.txt", "ID|BAL|RATE|TERM|YLD|PX\nL1|100000|9.5|300|8.37|105000\n");
    const Finished run =
        folder.run({"-d", "|", "-c", "principal=BAL,rate=RATE,months=TERM,yield=YLD,price=PX", "loans.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    const Records rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "BAL");
    // The worked example's implied prepayment.
    EXPECT_EQ(rows[1][10], "13.3");
    const Finished unknown = folder.run({"-d", "|", "-c", "coupon=RATE", "loans.txt"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("which this command does not read"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace zembranox::batch

// The pool subcommands as a script meets them: the input's columns written
// back, the figures after them, a figure named like an input in its place,
// invalid rows kept with their reason, and the exit statuses.
#include "batch_process.hpp"
#include "output_text.hpp"

#include "records/pool_request.hpp"
#include "records/spread_request.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>

namespace zembranox::batch {
namespace {

using testing::BatchFolder;
using testing::csvRecords;
using testing::Finished;
using testing::lines;

// The market's yield example, at par on the first and a week later, and a row with no such day.
const std::string pools = "pool,settle,delay,gross,net,wam,age,speed,price,yield\n"
                          "issue,1999-03-01,45,9.5,9.0,360,0,150 PSA,100,\n"
                          "week,1999-03-08,45,9.5,9.0,360,0,150 PSA,100,\n"
                          "bad,1999-02-30,45,9.5,9.0,360,0,150 PSA,100,\n";

TEST(PricingTool, PricesEachRowAndKeepsTheInvalidOnes) {
    BatchFolder folder;
    folder.write("pools.csv", pools);
    const Finished run = folder.run({"price", "pools.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pools.csv: line 4: settle: '1999-02-30' is not a date written YYYY-MM-DD\n");
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 4u) << run.out;
    EXPECT_EQ(out[0], "pool,settle,delay,gross,net,wam,age,speed,price,yield,accrued,mortgage_yield,average_life,"
                      "macaulay_duration,modified_duration,convexity,effective_duration,effective_convexity,message");
    // The example's printed figures; the effective ones here hold 150 PSA at -/+ 10 bp.
    EXPECT_EQ(out[1], "issue,1999-03-01,45,9.5,9.0,360,0,150 PSA,100.000000,9.10675,0.000000,8.93863,9.77844,5.73147,"
                      "5.48186,0.544326,5.48199,0.544337,");
    EXPECT_EQ(csvRecords(run.out)[2][9], "9.10644");
    EXPECT_EQ(out[3], "bad,1999-02-30,45,9.5,9.0,360,0,150 PSA,100,,,,,,,,,,settle: '1999-02-30' is not a date written "
                      "YYYY-MM-DD");
}

// A header's names are read as every reader reads them: the blanks around
// them, a tab among them, do not count, so a price column is found and
// written over, not written twice; a speed is read in the one grammar.
TEST(PricingTool, NamesAndSpeedsReadAsEveryToolReadsThem) {
    BatchFolder folder;
    const Finished run = folder.run({"price"}, "pool,settle,delay,gross,net,wam,speed,price\t\n"
                                               "issue,1999-03-01,45,9.5,9.0,360,150PSA,100\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 2u) << run.out;
    EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), "price\t") + std::count(rows[0].begin(), rows[0].end(), "price"),
              1) << run.out;
    EXPECT_EQ(rows[1][std::find(rows[0].begin(), rows[0].end(), "yield") - rows[0].begin()], "9.10675");
}

TEST(PricingTool, FlowsImpliedAndTotalReturn) {
    BatchFolder folder;
    const Finished flows = folder.run({"flows"}, "gross,net,wam,speed,balance\n9.5,9.0,3,0 CPR,1000\n");
    EXPECT_EQ(flows.status, 0) << flows.err;
    EXPECT_EQ(lines(flows.out).size(), 4u);
    EXPECT_EQ(csvRecords(flows.out)[3][6], "0.0000000000");  // the balance runs out in the last month
    const Finished implied = folder.run(
        {"implied"}, "settle,delay,gross,net,wam,price,yield,model\n1999-03-01,45,9.5,9.0,360,100,9.10674822,psa\n");
    EXPECT_EQ(lines(implied.out)[1], "1999-03-01,45,9.5,9.0,360,100,9.10674822,psa,150.0,found,");
    const Finished held = folder.run({"total-return"}, "settle,delay,gross,net,wam,speed,price,horizon,reinvestment\n"
                                                       "1999-03-01,45,9.5,9.0,360,150 PSA,100,1999-06-01,8\n");
    // The example's 2.250 % over three months, 9.102 % bond-equivalent.
    EXPECT_EQ(lines(held.out)[1], "1999-03-01,45,9.5,9.0,360,150 PSA,100,1999-06-01,8,3,0.9970107533,99.993406,"
                                  "102.250172,2.25017,9.10195,");
}

// A default rate prices the investor's flows under defaults; 0 SDA is the
// pass-through. The figures are the reference computation's of the engine's
// tests: new 8 % loans at 150 PSA and 100 SDA, 12 months, 20 % severity.
TEST(PricingTool, PricesAtASpeedAndADefaultRate) {
    BatchFolder folder;
    const std::string head = "pool,settle,delay,gross,net,wam,speed,default,lag,severity,advanced,price\n";
    const std::string terms = "1999-03-01,55,8,8,360,150 PSA,";
    const Finished run = folder.run({"price"}, head + "none," + terms + "0 SDA,12,20,,100\n" +  //
                                                   "sda," + terms + "100 SDA,12,20,yes,100\n" +  //
                                                   "kept," + terms + "100 SDA,12,20,no,100\n" +  //
                                                   "nolag," + terms + "100 SDA,,20,,100\n" +  //
                                                   "lagonly," + terms + ",12,,,100\n" +  //
                                                   "abs," + terms + "2 ABS,12,20,,100\n" +  //
                                                   "maybe," + terms + "100 SDA,12,20,perhaps,100\n" +  //
                                                   "worse," + terms + "100 SDA,12,120,,100\n" +  //
                                                   "monthly,1999-03-01,55,8,8,360,0.5;0.6,100 SDA,12,20,,100\n");
    EXPECT_EQ(run.status, 1);
    const auto rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 10u) << run.out;
    const Finished none = folder.run({"price"}, "settle,delay,gross,net,wam,speed,price\n" + terms + "100\n");
    const std::vector<std::string> passThrough = csvRecords(none.out)[1];
    EXPECT_EQ(std::vector(rows[1].begin() + 12, rows[1].end()), std::vector(passThrough.begin() + 7, passThrough.end()));
    EXPECT_EQ(std::vector(rows[2].begin() + 13, rows[2].begin() + 19),
              (std::vector<std::string>{"7.97525", "7.84588", "9.42347", "5.90695", "5.68043", "0.578321"}));
    EXPECT_EQ(rows[3][13], "7.94589");
    const std::vector<std::string> problems{"lag: missing", "default: missing, though lag is given",
                                            "default: '2 ABS': write it as 100 SDA, 2 CDR or 0.5 MDR",
                                            "advanced: 'perhaps' is neither yes nor no",
                                            "the severity must be 0 to 100 percent"};
    for (std::size_t i = 0; i < problems.size(); ++i) EXPECT_EQ(rows[4 + i].back(), problems[i]) << rows[4 + i][0];
    // Monthly SMMs drive the default model as any other speed does.
    EXPECT_EQ(rows[9].back(), "") << rows[9][0];
    EXPECT_NE(rows[9][13], "") << rows[9][0];
}

TEST(PricingTool, UsageErrorsAndHelp) {
    BatchFolder folder;
    EXPECT_EQ(folder.run({"price", "--nonsense"}).status, 2);
    EXPECT_EQ(folder.run({"price", "missing.csv"}).status, 2);
    const Finished help = folder.run({"implied", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("-o, --output FILE"), std::string::npos) << help.out;
    folder.write("pools.csv", pools);
    EXPECT_EQ(folder.run({"price", "--output", "priced.csv", "pools.csv"}).status, 1);
    EXPECT_EQ(lines(folder.read("priced.csv")).size(), 4u);
}

// The names a page's SECTION lists, each on a line of its own in bold.
std::vector<std::string> namesListed(const std::string& page, const std::string& section) {
    std::ifstream file(std::string(ZEMBRANOX_SOURCE_DIR) + "/man/" + page + ".1.scd");
    std::stringstream text;
    text << file.rdbuf();
    const std::size_t at = text.str().find("# " + section + "\n");
    if (at == std::string::npos) return {};
    std::istringstream in(text.str().substr(at + section.size() + 3));
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line) && !line.starts_with("# ");) {
        if (line.size() > 2 && line.front() == '*' && line.back() == '*') names.push_back(line.substr(1, line.size() - 2));
    }
    return names;
}

// Each pool command's page lists the columns it reads and writes, in the
// order it writes them, as the computation itself names them.
TEST(PricingTool, PagesListTheColumnsReadAndWritten) {
    for (const records::PoolComputation c : {records::PoolComputation::price, records::PoolComputation::flows,
                                          records::PoolComputation::implied, records::PoolComputation::totalReturn}) {
        const std::string page = "zembranox-batch-" + std::string(records::poolComputationName(c));
        const std::vector<std::string> read(records::poolInputNames(c).begin(), records::poolInputNames(c).end());
        EXPECT_EQ(namesListed(page, "COLUMNS READ"), read) << page;
        std::vector<std::string> written;
        for (const records::PoolColumn& column : records::poolOutputColumns(c)) written.emplace_back(column.name);
        if (c == records::PoolComputation::implied) written.emplace_back("verdict");
        written.emplace_back("message");
        EXPECT_EQ(namesListed(page, "COLUMNS WRITTEN"), written) << page;
    }
}

// spread's page: the spreads' columns, then what --price-at-spread reads
// besides them; the spreads, then the price and accrued interest it writes
// in their place, then the message.
TEST(PricingTool, SpreadsPageListsTheColumnsReadAndWritten) {
    using records::SpreadComputation;
    const auto spreads = records::spreadInputNames(SpreadComputation::spreads);
    std::vector<std::string> read(spreads.begin(), spreads.end());
    for (const std::string_view name : records::spreadInputNames(SpreadComputation::priceAtSpread)) {
        if (std::find(read.begin(), read.end(), name) == read.end()) read.emplace_back(name);
    }
    EXPECT_EQ(namesListed("zembranox-batch-spread", "COLUMNS READ"), read);
    std::vector<std::string> written;
    for (const SpreadComputation c : {SpreadComputation::spreads, SpreadComputation::priceAtSpread}) {
        for (const records::PoolColumn& column : records::spreadOutputColumns(c)) written.emplace_back(column.name);
    }
    written.emplace_back("message");
    EXPECT_EQ(namesListed("zembranox-batch-spread", "COLUMNS WRITTEN"), written);
}

}  // namespace
}  // namespace zembranox::batch

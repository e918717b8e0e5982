// zembranox-batch spread as a script meets it: the market's yield example
// against docs/curves.md's Treasury curve, its price back at the Z-spread,
// one curve written four ways, and every curve that cannot be built refused
// before anything is written.
#include "batch_process.hpp"
#include "output_text.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace zembranox::batch {
namespace {

using testing::BatchFolder;
using testing::csvRecords;
using testing::Finished;
using testing::lines;

const std::string treasuries = "tenor,par_yield\n0.5,4.6\n1,4.8\n2,5.0\n5,5.2\n10,6.0\n30,6.5\n";

// The Ginnie pool at 150 PSA at par (its yield 9.10675, average life
// 9.77844), by its price and by its yield: 321.143 bp of Z-spread, and
// 9.10675 less the par curve's 5.2 + 0.8 x 4.77844 / 5 = 5.96455 at its
// life, 314.220 bp (docs/curves.md). A row that gives no price keeps its
// fields and says why.
TEST(SpreadTool, ZSpreadAndSpreadToTheCurveAtAPriceOrAYield) {
    BatchFolder folder;
    folder.write("curve.csv", treasuries);
    folder.write("pools.csv", "pool,settle,delay,gross,net,wam,age,speed,price,yield\n"
                              "par,1999-03-01,45,9.5,9.0,360,0,150 PSA,100,\n"
                              "yield,1999-03-01,45,9.5,9.0,360,0,150 PSA,,9.10674822\n"
                              "none,1999-03-01,45,9.5,9.0,360,0,150 PSA,,\n");
    const Finished run = folder.run({"spread", "--curve", "curve.csv", "pools.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pools.csv: line 4: give exactly one of price, yield and mortgage_yield\n");
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 4u) << run.out;
    EXPECT_EQ(out[0], "pool,settle,delay,gross,net,wam,age,speed,price,yield,z_spread,spread_to_curve,message");
    EXPECT_EQ(out[1], "par,1999-03-01,45,9.5,9.0,360,0,150 PSA,100,,321.143,314.220,");
    EXPECT_EQ(out[2], "yield,1999-03-01,45,9.5,9.0,360,0,150 PSA,,9.10674822,321.143,314.220,");
    EXPECT_EQ(out[3], "none,1999-03-01,45,9.5,9.0,360,0,150 PSA,,,,,\"give exactly one of price, yield and "
                      "mortgage_yield\"");

    // Added continuously the spread is another; the spread to the curve is no Z-spread and stands.
    const auto continuous = csvRecords(folder.run({"spread", "--curve", "curve.csv", "--compounding", "continuous",
                                                   "pools.csv"}).out);
    EXPECT_NE(continuous.at(1)[10], "321.143");
    EXPECT_EQ(continuous[1][11], "314.220");
}

// The spreads' own output read back: the price at its Z-spread is par
// again, written over the price it was found at. The spread is rounded to
// 0.0005 bp, and a basis point moves this price by about 0.055 (its
// modified duration, 5.48, per 10,000), so the price is par within 3e-5.
TEST(SpreadTool, PriceAtSpreadGivesThePriceBack) {
    BatchFolder folder;
    folder.write("curve.csv", treasuries);
    const Finished spreads = folder.run({"spread", "--curve", "curve.csv"},
                                        "pool,settle,delay,gross,net,wam,age,speed,price\n"
                                        "par,1999-03-01,45,9.5,9.0,360,0,150 PSA,100\n");
    folder.write("spreads.csv", spreads.out);
    const Finished run = folder.run({"spread", "--curve", "curve.csv", "--price-at-spread", "spreads.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 2u) << run.out;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"pool", "settle", "delay", "gross", "net", "wam", "age", "speed",
                                                 "price", "z_spread", "spread_to_curve", "message", "accrued"}));
    EXPECT_NEAR(std::stod(rows[1][8]), 100.0, 3e-5) << rows[1][8];
    EXPECT_EQ(rows[1][9], "321.143");
    EXPECT_EQ(rows[1][12], "0.000000");  // settled on the first: nothing accrued
}

// Flat 5 % semi-annual, as par yields or zero rates, and flat 5.0625 %
// annual (1.025² - 1), as either, with the spread added semi-annually: one
// curve, so one Z-spread, and the spread to it 9.10674822 - 5 = 410.675 bp.
TEST(SpreadTool, OneCurveWrittenFourWaysGivesOneSpread) {
    const auto flat = [](const std::string& column, const std::string& rate) {
        std::string text = "tenor," + column + "\n";
        for (const char* tenor : {"1", "2", "5", "10", "30"}) text += std::string(tenor) + "," + rate + "\n";
        return text;
    };
    struct Case {
        std::string curve;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {flat("par_yield", "5"), {}},
        {flat("zero_rate", "5"), {}},
        {flat("par_yield", "5.0625"), {"--curve-compounding", "1", "--compounding", "2"}},
        {flat("zero_rate", "5.0625"), {"--curve-compounding", "1", "--compounding", "2"}},
    };
    BatchFolder folder;
    folder.write("pools.csv", "settle,delay,gross,net,wam,speed,price\n1999-03-01,45,9.5,9.0,360,150 PSA,100\n");
    std::optional<std::string> first;  // the first curve's Z-spread
    for (const Case& c : cases) {
        folder.write("curve.csv", c.curve);
        std::vector<std::string> words{"spread", "--curve", "curve.csv", "pools.csv"};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const Finished run = folder.run(words);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> row = csvRecords(run.out).at(1);
        if (!first) first = row[7];
        EXPECT_EQ(row[7], *first) << c.curve;
        EXPECT_EQ(row[8], "410.675") << c.curve;
    }
}

// A curve that cannot be built is a usage error naming the file, and the
// line where it has one: nothing is computed from the rest of it, nothing
// is written, and an -o file stays as it was.
TEST(SpreadTool, RefusesACurveItCannotBuild) {
    struct Case {
        std::string curve;  // the file's text; none: no file
        std::vector<std::string> options;
        std::string err;  // between "zembranox-batch spread: " and the line that points to --help
    };
    const Case cases[] = {
        {"tenor,par_yield\n0.5,4.6\n1,x\n", {}, "curve.csv, line 3: par_yield: not a number"},
        {"tenor,par_yield\n1,5,3\n", {}, "curve.csv, line 2: 3 fields where the header has 2"},
        {"tenor,rate\n1,5\n", {}, "curve.csv, line 1: the header names tenor and one of par_yield and zero_rate"},
        {"", {}, "curve.csv: no header: it names tenor and par_yield or zero_rate"},
        {"tenor,par_yield\n", {}, "curve.csv: a curve needs at least one point"},
        {"tenor,par_yield\n1,5\n1,6\n", {}, "curve.csv: tenor 1 is repeated"},
        {"tenor,par_yield\n2,5\n1,6\n", {}, "curve.csv: tenors must increase: 1 follows 2"},
        {"tenor,par_yield\n0,5\n", {}, "curve.csv: tenor 0: must be above 0 and at most 100 years"},
        {"tenor,par_yield\n1,5\n2,500\n",
         {},
         "curve.csv: the bootstrap fails at tenor 2: no discount factor there prices its par bond at par"},
        {treasuries,
         {"--curve-compounding", "3"},
         "curve.csv: par yields need a coupon frequency of 1, 2, 4 or 12 a year"},
        {treasuries,
         {"--compounding", "5"},
         "--compounding: compounding must be continuous, simple or 1, 2, 3, 4, 6, 12, 13, 26, 52 or 365 times a "
         "year, not '5'"},
        {{}, {"--curve", "missing.csv"}, "missing.csv: cannot be read"},
        {{}, {"--curve-compounding", "2"}, "--curve names the curve file, which spread needs"},
    };
    BatchFolder folder;
    folder.write("pools.csv", "settle,delay,gross,net,wam,speed,price\n1999-03-01,45,9.5,9.0,360,150 PSA,100\n");
    folder.write("out.csv", "an earlier run\n");
    for (const Case& c : cases) {
        std::vector<std::string> words{"spread", "-o", "out.csv", "pools.csv"};
        if (!c.curve.empty() || c.options.empty()) {
            folder.write("curve.csv", c.curve);
            words.insert(words.end(), {"--curve", "curve.csv"});
        }
        words.insert(words.end(), c.options.begin(), c.options.end());
        const Finished run = folder.run(words);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err,
                  "zembranox-batch spread: " + c.err + "\nTry 'zembranox-batch spread --help' for the options.\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(folder.read("out.csv"), "an earlier run\n");
    }
}

}  // namespace
}  // namespace zembranox::batch

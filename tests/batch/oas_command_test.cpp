// zembranox-batch oas: a row's figures are the library's for the pool it
// describes, a speed is taken where the refinancing model is not, and a
// curve or an option that cannot serve stops the run before any row.
#include "batch_process.hpp"
#include "output_text.hpp"

#include "engine/flows/refinance_model.hpp"
#include "rates/curve_file.hpp"
#include "rates/oas.hpp"

#include <gtest/gtest.h>

namespace zembranox::batch {
namespace {

using testing::BatchFolder;
using testing::csvRecords;
using testing::Finished;
using testing::lines;

const std::string curvePath = ZEMBRANOX_SOURCE_DIR "/tests/batch/treasuries.csv";

TEST(OasCommand, ARowsFiguresAreTheLibrarysForItsPool) {
    BatchFolder folder;
    folder.write("pools.csv", "pool,settle,delay,gross,net,wam,age,factor,price\n"
                              "A,1999-03-01,45,9.5,9.0,360,0,,104\nB,1999-03-01,45,7.0,6.5,348,12,0.9,99.5\n");
    const Finished run = folder.run({"oas", "--curve", curvePath, "--mean-reversion", "0.05", "--sigma", "0.012",
                                     "--paths", "64", "--seed", "9", "--key-rates", "2,10", "pools.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = csvRecords(run.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].back(), "message");
    EXPECT_EQ(rows[0][rows[0].size() - 3], "key_rate_2");
    // The second pool by the library itself, its figures to the decimals written.
    const rates::RateScenarios scenarios(rates::HullWhite(rates::readCurveFile(curvePath), 0.05, 0.012), 64, 9);
    engine::RefinanceParameters p;
    p.startFactor = 0.9;
    const engine::RefinanceModel model(p);
    const rates::OasFigures f = rates::poolOas({{0.9, 7.0, 6.5, 348, 12}, {{1999, 3, 1}, 45}, &model}, 99.5,
                                               scenarios, {25.0, {2, 10}});
    EXPECT_NEAR(std::stod(rows[2][9]), f.oas, 0.0005);
    EXPECT_NEAR(std::stod(rows[2][13]), f.effectiveConvexity, 0.00005);
    EXPECT_NEAR(std::stod(rows[2][16]), f.keyRateDurations[1], 0.00005);
}

TEST(OasCommand, WithTheRowsSpeedTheOptionCostsNothingBeyondItsError) {
    BatchFolder folder;
    folder.write("pools.csv", "settle,delay,gross,net,wam,speed,price\n1999-03-01,45,9.5,9.0,360,150 PSA,100\n");
    const Finished run = folder.run({"oas", "--curve", curvePath, "--prepayment", "speed", "--paths", "128",
                                     "pools.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto row = csvRecords(run.out)[1];
    EXPECT_LE(std::abs(std::stod(row[9])), 3 * std::stod(row[12])) << run.out;
}

TEST(OasCommand, ACurveOrAnOptionThatCannotServeStopsTheRun) {
    BatchFolder folder;
    folder.write("pools.csv", "settle,delay,gross,net,wam,price\n1999-03-01,45,9.5,9.0,360,100\n");
    folder.write("bad.csv", "tenor,par_yield\n1,4\n2,x\n");
    const struct {
        std::vector<std::string> words;
        std::string said;
    } cases[] = {
        {{"oas", "pools.csv"}, "--curve: a curve file is needed"},
        {{"oas", "--curve", "bad.csv", "pools.csv"}, "bad.csv, line 3: par_yield: not a number"},
        {{"oas", "--curve", curvePath, "--paths", "7", "pools.csv"}, "the paths must be an even number"},
        {{"oas", "--curve", curvePath, "--sigma", "-1", "pools.csv"}, "sigma must be 0 to 1"},
        {{"oas", "--curve", curvePath, "--prepayment", "psa", "pools.csv"}, "--prepayment is refinance or speed"},
        {{"oas", "--curve", curvePath, "--refinance", "elbow=2", "pools.csv"}, "--refinance: no parameter 'elbow'"},
        {{"oas", "--curve", curvePath, "--key-rates", "10,2", "pools.csv"}, "the key-rate tenors must increase"},
    };
    for (const auto& c : cases) {
        const Finished run = folder.run(c.words);
        EXPECT_EQ(run.status, 2) << c.said;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace zembranox::batch

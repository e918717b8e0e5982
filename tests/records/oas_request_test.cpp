// A pool row against rate paths: the row's figures are the library's for
// the pool it describes, a row that cannot be priced says why, and a book
// gives the same bits on any number of threads.
#include "records/oas_request.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zembranox::records {
namespace {

std::shared_ptr<const rates::RateScenarios> scenarios() {
    static const auto s = std::make_shared<const rates::RateScenarios>(
        rates::HullWhite(rates::Curve::fromParYields({0.5, 1, 2, 5, 10, 30}, {4.6, 4.8, 5.0, 5.2, 6.0, 6.5}, 2), 0.05,
                         0.01),
        64, 3);
    return s;
}

std::vector<PoolField> row(std::string_view gross, std::string_view price, std::string_view factor = "") {
    return {{"Settle", "1999-03-01"}, {"delay", "45"}, {"gross", gross}, {"net", "6.5"},   {"wam", "360"},
            {"age", "12"},            {"factor", factor}, {"price", price}, {"speed", "150 PSA"}};
}

TEST(OasRequest, ARowIsThePoolItDescribes) {
    OasSetup setup{scenarios(), engine::RefinanceParameters{}, {25.0, {5, 10}}};
    const PoolAnswer a = computeOas(OasComputation::oas, row("7.5", "101.5", "0.8"), setup);
    ASSERT_EQ(a.problem, "");
    engine::RefinanceParameters p;
    p.startFactor = 0.8;
    const engine::RefinanceModel model(p);
    const rates::OasFigures f =
        rates::poolOas({{0.8, 7.5, 6.5, 360, 12}, {{1999, 3, 1}, 45}, &model}, 101.5, *scenarios(), setup.options);
    EXPECT_EQ(a.rows[0], (std::vector<double>{f.oas, f.zSpread, f.optionCost, f.effectiveDuration,
                                              f.effectiveConvexity, f.stdError, f.keyRateDurations[0],
                                              f.keyRateDurations[1]}));
    const OasColumns columns(OasComputation::oas, setup);
    ASSERT_EQ(columns.columns().size(), 8u);
    EXPECT_EQ(columns.columns()[7].name, "key_rate_10");
    // Back to the price at that OAS, through a row.
    std::vector<PoolField> at = row("7.5", "", "0.8");
    const std::string oas = std::to_string(f.oas);
    at.push_back({"oas", oas});
    const PoolAnswer back = computeOas(OasComputation::priceAtOas, at, setup);
    ASSERT_EQ(back.problem, "");
    EXPECT_NEAR(back.rows[0][0], 101.5, 1e-4);
}

TEST(OasRequest, WithoutAModelThatAnswersToRatesTheRowsSpeedIsTaken) {
    const OasSetup setup{scenarios(), {}, {}};
    const PoolAnswer a = computeOas(OasComputation::oas, row("7.0", "100"), setup);
    ASSERT_EQ(a.problem, "");
    EXPECT_LE(std::abs(a.rows[0][0] - a.rows[0][1]), 3 * a.rows[0][5]);
}

TEST(OasRequest, ARowThatCannotBePricedSaysWhy) {
    const OasSetup setup{scenarios(), engine::RefinanceParameters{}, {}};
    EXPECT_EQ(computeOas(OasComputation::oas, row("7.5", ""), setup).problem, "price: missing");
    EXPECT_EQ(computeOas(OasComputation::oas, row("7.5", "abc"), setup).problem, "price: 'abc' is not a number");
    EXPECT_EQ(computeOas(OasComputation::oas, row("7.5", "100", "1.5"), setup).problem,
              "factor: must be above 0 and at most 1");
    EXPECT_EQ(computeOas(OasComputation::oas, row("6.0", "100"), setup).problem,
              "net coupon must be 0 to the gross coupon");
}

TEST(OasRequest, ABookGivesTheSameBitsOnAnyNumberOfThreads) {
    const OasSetup setup{scenarios(), engine::RefinanceParameters{}, {}};
    std::vector<std::vector<PoolField>> rows;
    const std::vector<std::string> grosses{"6.75", "7.0", "7.5", "8.0", "8.5", "9.0", "9.5"};
    for (const std::string& g : grosses) rows.push_back(row(g, "100.25"));
    const auto one = computeOasBook(OasComputation::oas, rows, setup, 1);
    const auto many = computeOasBook(OasComputation::oas, rows, setup, 5);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(one[i].rows, many[i].rows) << grosses[i];
}

}  // namespace
}  // namespace zembranox::records

#include "records/spread_request.hpp"

#include "engine/flows/pass_through.hpp"
#include "rates/pool_spreads.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zembranox::records {
namespace {

const rates::Curve& treasuries() {
    static const rates::Curve curve = rates::Curve::fromParYields({0.5, 1, 2, 5, 10, 30}, {4.6, 4.8, 5.0, 5.2, 6.0, 6.5});
    return curve;
}

// The market's yield example pool as a row.
std::vector<PoolField> ginnieRow(std::string_view quoteName, std::string_view quote) {
    return {{"Settle", "1999-03-01"}, {"delay", "45"}, {"gross", "9.5"}, {"net", "9.0"}, {"wam", "360"},
            {"speed", "150 PSA"},     {quoteName, quote}};
}

TEST(SpreadRequest, AnswersARowAsThePoolsSpreads) {
    engine::CashFlows flows;
    engine::passThroughFlows(flows, {1.0, 9.5, 9.0, 360, 0}, *engine::speedModel({engine::SpeedUnit::psa, 150, {}}));
    const rates::PoolSpreads s = rates::poolSpreads(flows, 9.0, {{1999, 3, 1}, 45}, 100.0, treasuries(), rates::continuous);
    const PoolAnswer a = computeSpread(SpreadComputation::spreads, ginnieRow("price", "100"), treasuries(), rates::continuous);
    ASSERT_EQ(a.problem, "");
    EXPECT_EQ(a.rows, (std::vector<std::vector<double>>{{s.zSpread, s.spreadToCurve}}));
    // The yield in place of the price is the same pool at the price it gives.
    const PoolAnswer byYield =
        computeSpread(SpreadComputation::spreads, ginnieRow("yield", "9.10675"), treasuries(), rates::continuous);
    EXPECT_NEAR(byYield.rows[0][0], s.zSpread, 1e-3);
    const PoolAnswer priced = computeSpread(SpreadComputation::priceAtSpread,
                                            ginnieRow("z_spread", std::to_string(s.zSpread)), treasuries(), rates::continuous);
    EXPECT_NEAR(priced.rows[0][0], 100.0, 1e-6);
}

TEST(SpreadRequest, SaysWhyARowHasNoSpread) {
    const struct {
        SpreadComputation computation;
        std::vector<PoolField> row;
        const char* problem;
    } cases[] = {
        {SpreadComputation::spreads, ginnieRow("factor", "1"), "give exactly one of price, yield and mortgage_yield"},
        {SpreadComputation::spreads, ginnieRow("price", "-3"), "price must be above 0"},
        {SpreadComputation::priceAtSpread, ginnieRow("price", "100"), "z_spread: missing"},
        {SpreadComputation::priceAtSpread, ginnieRow("z_spread", "wide"), "z_spread: 'wide' is not a number"},
    };
    for (const auto& c : cases) {
        const PoolAnswer a = computeSpread(c.computation, c.row, treasuries(), rates::semiAnnual);
        EXPECT_EQ(a.problem, c.problem);
        EXPECT_TRUE(a.rows.empty());
    }
}

}  // namespace
}  // namespace zembranox::records

// The pool computations from named text fields: what they read, what they
// refuse, and that their figures are the engine's.
#include "records/pool_request.hpp"

#include "engine/pricing/pool_pricing.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zembranox::records {
namespace {

// The market's yield example: a new Ginnie I 9.0 % of 9.5 % loans at 150 PSA, bought at par on the first.
std::vector<PoolField> example(std::string_view speed, std::string_view price, std::string_view yield = "") {
    return {{"settle", "1999-03-01"}, {"delay", "45"}, {"gross", "9.5"}, {"NET", " 9.0 "}, {"wam", "360"},
            {"speed", speed},         {"price", price}, {"yield", yield}, {"id", "not read"}};
}

TEST(PoolRequest, PricesTheExampleAsTheEngineDoes) {
    const PoolAnswer a = computePool(PoolComputation::price, example("150 PSA", "100"));
    ASSERT_EQ(a.problem, "");
    ASSERT_EQ(a.rows.size(), 1u);
    const engine::PoolPricing p = engine::pricePool({1.0, 9.5, 9.0, 360, 0}, *engine::speedModel({engine::SpeedUnit::psa, 150.0, {}}),
                                                    {{1999, 3, 1}, 45}, {engine::QuoteKind::price, 100.0});
    EXPECT_EQ(a.rows[0][2], p.bondEquivalentYield);
    EXPECT_EQ(a.rows[0][7], p.measures.convexity);
    EXPECT_EQ(poolOutputColumns(PoolComputation::price)[2].name, "yield");
}

// Each way of writing a speed, and what is refused.
TEST(PoolRequest, ReadsSpeedsInEveryForm) {
    struct Case {
        std::string_view speed;
        bool read;
    };
    for (const Case& c : {Case{"150 PSA", true}, Case{"150psa", true}, Case{"6 CPR", true}, Case{"0.5 smm", true},
                          Case{"0.5;0.6;0.7", true}, Case{"0.5 0.6", true}, Case{"0.5;", true}, Case{"0.5", false},
                          Case{"fast PSA", false}, Case{"1;x", false}, Case{"150 ABS", false}, Case{"101 CPR", false}}) {
        const std::vector<PoolField> fields{{"gross", "9.5"}, {"net", "9"}, {"wam", "12"}, {"speed", c.speed}};
        const PoolAnswer a = computePool(PoolComputation::flows, fields);
        EXPECT_EQ(a.problem.empty(), c.read) << c.speed << ": " << a.problem;
        EXPECT_EQ(a.rows.size(), c.read ? 12u : 0u) << c.speed;
    }
}

TEST(PoolRequest, SaysWhatIsWrongWithARow) {
    struct Case {
        std::vector<PoolField> fields;
        std::string_view problem;
    };
    auto without = [](std::string_view name) {
        std::vector<PoolField> f = example("150 PSA", "100");
        std::erase_if(f, [&](const PoolField& x) { return x.name == name; });
        return f;
    };
    std::vector<PoolField> badDate = example("150 PSA", "100");
    badDate[0].text = "1999-3-1";
    std::vector<PoolField> halfMonth = example("150 PSA", "100");
    halfMonth[4].text = "359.5";
    for (const Case& c : {Case{example("150 PSA", "100", "9.1"), "give exactly one of price, yield and mortgage_yield"},
                          Case{example("150 PSA", ""), "give exactly one of price, yield and mortgage_yield"},
                          Case{without("gross"), "gross: missing"}, Case{badDate, "settle: '1999-3-1' is not a date written YYYY-MM-DD"},
                          Case{halfMonth, "wam: '359.5' is not a whole number"},
                          Case{example("150 PSA", "par"), "price: 'par' is not a number"}}) {
        EXPECT_EQ(computePool(PoolComputation::price, c.fields).problem, c.problem);
    }
}

TEST(PoolRequest, ImpliedSpeedAndItsVerdict) {
    std::vector<PoolField> f = example("", "100", "9.10674822");
    f.push_back({"model", "PSA"});
    const PoolAnswer found = computePool(PoolComputation::implied, f);
    EXPECT_EQ(found.verdict, "found");
    EXPECT_EQ(found.rows[0][0], 150.0);
    EXPECT_EQ(found.speedDecimals, 1);
    f.back().text = "abs";
    EXPECT_EQ(computePool(PoolComputation::implied, f).problem, "model: must be psa or cpr");
}

}  // namespace
}  // namespace zembranox::records

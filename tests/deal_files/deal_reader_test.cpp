#include "deal_files/deal_reader.hpp"

#include "textbook_json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zembranox::deal_files {
namespace {
using namespace engine;

TEST(DealReader, ReadsEveryKindAndItsTerms) {
    const DealReading read = readDeal(R"({
      "collateral": {"balance": 400000000, "gross": 8.125, "net": 7.5, "wam": 357},
      "tranches": [
        {"name": "P", "balance": 150000000, "coupon": 7, "type": "PAC", "collar": ["90 PSA", "300 PSA"]},
        {"name": "T", "balance": 50000000, "coupon": 7, "type": "tac", "collar": "200 psa"},
        {"name": "S", "balance": 100000000, "coupon": 7, "type": "support", "index": [5, 6],
         "floaters": [{"name": "F", "type": "floater", "balance": 75000000, "margin": 1, "cap": 9},
                      {"name": "I", "type": "inverse_floater", "balance": 25000000, "margin": 25, "multiplier": 3,
                       "floor": 1, "cap": 28}]},
        {"name": "Z", "balance": 60000000, "coupon": 7, "type": "accrual"},
        {"name": "IO", "coupon": 0.5, "type": "io"},
        {"name": "PO", "balance": 30000000, "type": "po"},
        {"name": "R", "type": "residual"}
      ]})");
    ASSERT_EQ(read.problem, "");
    const Deal& deal = *read.deal;
    EXPECT_EQ(deal.collateral.age, 0);
    EXPECT_FALSE(read.settlement);
    EXPECT_EQ(deal.tranches[0].kind, TrancheKind::pac);
    EXPECT_EQ(deal.tranches[0].collar[1].value, 300.0);
    EXPECT_EQ(deal.tranches[1].collar.size(), 1u);
    const FloaterPiece& inverse = deal.tranches[2].floaters[1];
    EXPECT_EQ(inverse.kind, FloaterKind::inverse);
    EXPECT_EQ(inverse.multiplier, 3.0);
    EXPECT_EQ(deal.tranches[2].floaters[0].floor, 0.0);
    EXPECT_EQ(deal.tranches[2].index, (std::vector<double>{5.0, 6.0}));
    EXPECT_FALSE(deal.tranches[4].balance);
    EXPECT_EQ(deal.tranches[5].coupon, 0.0);
    EXPECT_EQ(deal.tranches[6].kind, TrancheKind::residual);
}

TEST(DealReader, ReadsTheSettlement) {
    const DealReading read = readDeal(sequentialJson);
    ASSERT_TRUE(read.settlement);
    EXPECT_EQ(read.settlement->date, (Date{2024, 3, 12}));
    EXPECT_EQ(read.settlement->statedDelay, 55);
}

// What a file gets wrong is named by where it is.
TEST(DealReader, RefusesWhatIsNoDeal) {
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {"{\"collateral\": ",
         "not JSON: parse error at line 1, column 16: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal"},
        {"[]", "the deal: must be an object of named fields"},
        {R"({"collateral": {"balance": 1, "gross": 8, "net": 7.5, "wam": 360}})", "the deal: tranches: missing"},
        {R"({"collateral": {"balance": 1, "gross": 8, "net": 7.5, "wam": 360}, "tranches": [], "seller": 1})",
         "the deal: no field \"seller\" is read; the fields are collateral, tranches"},
        {R"({"collateral": {"balance": "400M", "gross": 8, "net": 7.5, "wam": 360}, "tranches": []})",
         "collateral: balance: must be a number"},
        {R"({"collateral": {"balance": 1, "gross": 8, "net": 7.5, "wam": 360.5}, "tranches": []})",
         "collateral: wam: must be a whole number"},
        {R"({"collateral": {"balance": 1, "gross": 8, "net": 7.5, "wam": 360, "settle": "2024-02-30", "delay": 55},
             "tranches": []})",
         "collateral: settle: must be a date written YYYY-MM-DD"},
        {R"({"collateral": {"balance": 1, "gross": 8, "net": 7.5, "wam": 360, "settle": "2024-02-01"}, "tranches": []})",
         "collateral: delay: missing, though settle is given"},
        {R"({"collateral": {"balance": 1, "gross": 8, "net": 7.5, "wam": 360}, "tranches": [{"name": "A", "cupon": 7}]})",
         "tranche A: no field \"cupon\" is read; the fields are name, type, balance, coupon, collar, index, floaters"},
        {R"({"collateral": {"balance": 1, "gross": 8, "net": 7.5, "wam": 360}, "tranches": [{"balance": 1}]})",
         "tranche 1: coupon: missing"},
        {R"({"collateral": {"balance": 1, "gross": 8, "net": 7.5, "wam": 360},
             "tranches": [{"name": "A", "balance": 1, "coupon": 7, "type": "seq"}]})",
         "tranche A: type: \"seq\" is none of sequential, support, accrual, pac, tac, io, po, residual"},
        {R"({"collateral": {"balance": 1, "gross": 8, "net": 7.5, "wam": 360},
             "tranches": [{"name": "P", "balance": 1, "coupon": 7, "type": "pac", "collar": ["90 PSA", "300 PAS"]}]})",
         "tranche P: collar: \"300 PAS\": write it as 150 PSA, 6 CPR, 0.5 SMM or monthly SMMs separated by ';'"},
        {R"({"collateral": {"balance": 1, "gross": 8, "net": 7.5, "wam": 360},
             "tranches": [{"name": "C", "balance": 1, "coupon": 7, "index": 5,
                           "floaters": [{"name": "F", "type": "floater", "balance": 1}]}]})",
         "tranche F: margin: missing"},
        // The engine's own refusal, once the file is read.
        {R"({"collateral": {"balance": 400, "gross": 8, "net": 7.5, "wam": 360},
             "tranches": [{"name": "A", "balance": 300, "coupon": 7.5}, {"name": "B", "balance": 200, "coupon": 7.5}]})",
         "tranche B: the balances to it add up to 500, above the collateral's 400"},
    };
    for (const auto& c : cases) {
        const DealReading read = readDeal(c.json);
        EXPECT_EQ(read.problem, c.problem) << c.json;
        EXPECT_FALSE(read.deal) << c.json;
    }
}

}  // namespace
}  // namespace zembranox::deal_files

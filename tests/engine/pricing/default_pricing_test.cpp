#include "engine/pricing/pool_pricing.hpp"

#include "engine/common/printed.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace zembranox::engine {
namespace {

PoolPricing priced(const DefaultTerms& terms, const Speed& prepay, const Settlement& settlement, const PoolQuote& quote) {
    return priceWithDefaults(terms, *speedModel(prepay), settlement, quote);
}

// A pool with no defaults is the pass-through, and every figure is pricePool's to the last bit.
struct NoDefaults {
    const char* name;
    PoolTerms pool;
    Speed speed;
    DefaultUnit defaults;  // at a rate of 0
    bool advanced;
    Settlement settlement;
    PoolQuote quote;
};

void PrintTo(const NoDefaults& c, std::ostream* out) { *out << c.name; }

class WithoutDefaults : public ::testing::TestWithParam<NoDefaults> {};

TEST_P(WithoutDefaults, PricesExactlyAsThePassThrough) {
    const NoDefaults& c = GetParam();
    const DefaultTerms terms{c.pool, {c.defaults, 0.0}, 12, 20.0, c.advanced};
    const PoolPricing a = pricePool(c.pool, *speedModel(c.speed), c.settlement, c.quote);
    const PoolPricing b = priced(terms, c.speed, c.settlement, c.quote);
    EXPECT_EQ(a.price, b.price);
    EXPECT_EQ(a.accrued, b.accrued);
    EXPECT_EQ(a.cost, b.cost);
    EXPECT_EQ(a.accruedInterest, b.accruedInterest);
    EXPECT_EQ(a.bondEquivalentYield, b.bondEquivalentYield);
    EXPECT_EQ(a.mortgageYield, b.mortgageYield);
    EXPECT_EQ(a.measures.fullPrice, b.measures.fullPrice);
    EXPECT_EQ(a.measures.averageLife, b.measures.averageLife);
    EXPECT_EQ(a.measures.macaulayDuration, b.measures.macaulayDuration);
    EXPECT_EQ(a.measures.modifiedDuration, b.measures.modifiedDuration);
    EXPECT_EQ(a.measures.convexity, b.measures.convexity);
    EXPECT_EQ(a.effective.duration, b.effective.duration);
    EXPECT_EQ(a.effective.convexity, b.effective.convexity);
}

// The market's yield example; a fast speed that pays the pool down to
// rounding years before its last month; a seasoned discount pool quoted by
// yield, settled mid-month; a zero coupon.
INSTANTIATE_TEST_SUITE_P(
    Pools, WithoutDefaults,
    ::testing::Values(
        NoDefaults{"GinnieAtPar", {1.0, 9.5, 9.0, 360, 0}, {SpeedUnit::psa, 150, {}}, DefaultUnit::sda, true,
                   {{1999, 3, 1}, 45}, {QuoteKind::price, 100}},
        NoDefaults{"RunOffAt99Cpr", {5e6, 7.0, 6.5, 300, 40}, {SpeedUnit::cpr, 99, {}}, DefaultUnit::mdr, false,
                   {{2024, 1, 31}, 55}, {QuoteKind::price, 103.25}},
        NoDefaults{"SeasonedByYield", {0.4, 6.0, 5.5, 200, 160}, {SpeedUnit::smm, 0.8, {}}, DefaultUnit::cdr, true,
                   {{2020, 2, 17}, 75}, {QuoteKind::bondEquivalentYield, 6.75}},
        NoDefaults{"ZeroCouponByMortgageYield", {1.0, 0.0, 0.0, 24, 3}, {SpeedUnit::psa, 300, {}}, DefaultUnit::sda,
                   true, {{2021, 6, 1}, 45}, {QuoteKind::mortgageYield, 2.0}},
        // Longer than the 361 slots flows once had, and a vector of SMMs.
        NoDefaults{"FortyYearsByVector", {2e6, 6.5, 6.0, 480, 0}, {SpeedUnit::smmVector, 0, {0.2, 0.4, 0.6}},
                   DefaultUnit::cdr, true, {{2024, 5, 1}, 55}, {QuoteKind::price, 98.5}}));

// Worked by hand: 100 of zero-coupon loans over 2 months, half defaulting in
// month 1, liquidated a month later at 20 % of the defaulted balance, no
// prepayment, settled on the 1st with a 31-day delay (flows at 1/12 and 2/12
// of a year). Advanced: month 1 pays the expected amortisation, half of 100;
// the defaulted 50 amortise on schedule to 25 and are liquidated for 25 - 10
// lost; the performing 25 amortise whole: 50 then 40. Not advanced: month 1
// pays the survivors' 25; month 2 their 25 and 50 - 10 recovered: 25 then 65.
// Either way 90 is paid and 10 lost, so at a yield of 0 the price is 90.
TEST(DefaultPricing, TwoMonthsWorkedByHand) {
    struct Case {
        bool advanced;
        double averageLife;
    };
    for (const Case c : {Case{true, (50.0 * 1 + 40.0 * 2) / 12.0 / 90.0}, Case{false, (25.0 * 1 + 65.0 * 2) / 12.0 / 90.0}}) {
        SCOPED_TRACE(c.advanced ? "advanced" : "not advanced");
        const DefaultTerms terms{{100.0, 0.0, 0.0, 2, 0}, {DefaultUnit::mdr, 50}, 1, 20.0, c.advanced};
        const Speed none{SpeedUnit::smm, 0, {}};
        const PoolPricing p = priced(terms, none, {{1999, 3, 1}, 31}, {QuoteKind::bondEquivalentYield, 0.0});
        EXPECT_DOUBLE_EQ(p.price, 90.0);
        EXPECT_DOUBLE_EQ(p.measures.averageLife, c.averageLife);
        const PoolPricing back = priced(terms, none, {{1999, 3, 1}, 31}, {QuoteKind::price, 90.0});
        EXPECT_NEAR(back.bondEquivalentYield, 0.0, 1e-9);
    }
}

// The pool of docs/standard-formulas.md ("What defaults do"): new 8 % loans
// passing 8 % on, 360 months, 150 PSA, 100 SDA, 12 months to liquidation,
// 20 % severity, bought at par on the 1st with a 55-day delay. The figures are those of a reference computation (an
// independent script of the standard's default and yield formulas, its yield
// by bisection), rounded to the digits the price command prints.
TEST(DefaultPricing, AtASpeedAndADefaultAssumptionTogether) {
    DefaultTerms terms{{1.0, 8.0, 8.0, 360, 0}, {DefaultUnit::sda, 100}, 12, 20.0, true};
    const Speed psa150{SpeedUnit::psa, 150, {}};
    const Settlement settlement{{1999, 3, 1}, 55};
    const PoolPricing p = priced(terms, psa150, settlement, {QuoteKind::price, 100.0});
    EXPECT_EQ(printed(p.bondEquivalentYield, 5), 7.97525);
    EXPECT_EQ(printed(p.mortgageYield, 5), 7.84588);
    EXPECT_EQ(printed(p.measures.averageLife, 5), 9.42347);
    EXPECT_EQ(printed(p.measures.macaulayDuration, 5), 5.90695);
    EXPECT_EQ(printed(p.measures.modifiedDuration, 5), 5.68043);
    EXPECT_EQ(printed(p.measures.convexity, 6), 0.578321);
    // Without advances the interest of defaulted loans is lost until liquidation: the yield falls further.
    terms.advanced = false;
    const PoolPricing q = priced(terms, psa150, settlement, {QuoteKind::price, 100.0});
    EXPECT_EQ(printed(q.bondEquivalentYield, 5), 7.94589);
    EXPECT_EQ(printed(q.measures.averageLife, 5), 9.42367);
}

TEST(DefaultPricing, RefusesWhatCannotBePriced) {
    const DefaultTerms fine{{1.0, 8.0, 8.0, 360, 0}, {DefaultUnit::sda, 100}, 12, 20.0, true};
    const auto psa150 = speedModel({SpeedUnit::psa, 150, {}});
    const Settlement settled{{1999, 3, 1}, 55};
    const PoolQuote par{QuoteKind::price, 100.0};
    DefaultTerms severe = fine;
    severe.severity = 120.0;
    EXPECT_THROW(priceWithDefaults(severe, *psa150, settled, par), std::invalid_argument);
    EXPECT_THROW(priceWithDefaults(fine, *psa150, {{1999, 2, 30}, 55}, par), std::invalid_argument);
    EXPECT_THROW(priceWithDefaults(fine, *psa150, settled, {QuoteKind::price, 0.0}), std::invalid_argument);
    EXPECT_THROW(priceWithDefaults(fine, *psa150, settled, par, 0.0), std::invalid_argument);
    // Every loan defaults at once and nothing is recovered or advanced: nothing is paid, and no yield gives a price.
    const DefaultTerms lost{{1.0, 8.0, 8.0, 360, 0}, {DefaultUnit::mdr, 100}, 12, 100.0, false};
    EXPECT_THROW(priceWithDefaults(lost, *speedModel({SpeedUnit::smm, 0, {}}), settled, par), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::engine

#include "rates/curve_axis.hpp"

#include <gtest/gtest.h>

#include <ql/time/daycounters/actual365fixed.hpp>

#include <vector>

namespace zembranox::rates {
namespace {

// Actual/365 Fixed as QuantLib counts it, across leap days and centuries.
TEST(CurveAxis, CountsActualDaysAsQuantLib) {
    const engine::Date from{1999, 3, 1};
    const QuantLib::Date quantLibFrom(1, QuantLib::March, 1999);
    const engine::Date dates[] = {{1999, 3, 1}, {1999, 4, 15}, {2000, 2, 29}, {2000, 3, 1}, {2029, 2, 15}, {2100, 3, 1}};
    for (const engine::Date& d : dates) {
        const QuantLib::Date to(d.day, static_cast<QuantLib::Month>(d.month), d.year);
        EXPECT_EQ(curveYears(from, d), QuantLib::Actual365Fixed().yearFraction(quantLibFrom, to))
            << d.year << '-' << d.month << '-' << d.day;
    }
}

// Settled on 1 March 1999 with a 45-day delay, the months are paid on the
// 15th from April: 45, 75 and 106 days on; with 75 days, from 15 May.
TEST(CurveAxis, PutsAPoolsMonthsOnTheirPaymentDates) {
    std::vector<double> years(3);
    poolFlowYears({{1999, 3, 1}, 45}, years);
    EXPECT_EQ(years, (std::vector<double>{45 / 365.0, 75 / 365.0, 106 / 365.0}));
    poolFlowYears({{1999, 3, 10}, 75}, years);
    EXPECT_EQ(years, (std::vector<double>{66 / 365.0, 97 / 365.0, 127 / 365.0}));
}

}  // namespace
}  // namespace zembranox::rates

#include "engine/conventions/settlement.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zembranox::engine {
namespace {

// 30/360 as desks count it, and the payment dates of the agencies' delays,
// worked by hand.
TEST(Settlement, DayCountAndDelay) {
    struct Days {
        Date from, to;
        int days;
    };
    for (const Days& d : {Days{{1999, 3, 1}, {1999, 4, 15}, 44}, Days{{1999, 1, 31}, {1999, 2, 15}, 15},
                          Days{{1999, 3, 30}, {1999, 3, 31}, 0}, Days{{1999, 3, 1}, {1999, 3, 31}, 30},
                          Days{{1999, 2, 28}, {1999, 3, 15}, 15}, Days{{2000, 2, 28}, {2000, 3, 15}, 17},
                          Days{{2000, 2, 29}, {2000, 3, 15}, 15}, Days{{1999, 5, 1}, {1999, 4, 1}, 0}}) {
        EXPECT_EQ(days360(d.from, d.to), d.days) << d.from.year << '-' << d.from.month << '-' << d.from.day;
    }
    struct Delay {
        int stated;
        Date paid;
    };
    for (const Delay& d : {Delay{45, {1999, 4, 15}}, Delay{50, {1999, 4, 20}}, Delay{55, {1999, 4, 25}},
                           Delay{75, {1999, 5, 15}}}) {
        EXPECT_EQ(firstPaymentDate({{1999, 3, 17}, d.stated}), d.paid) << d.stated;
    }
    EXPECT_EQ(settlementTiming({{1999, 3, 17}, 45}).accruedDays, 16);
    EXPECT_EQ(settlementTiming({{1999, 3, 17}, 45}).firstFlowYears, 28 / 360.0);
}

// The days accrued and the days from settlement to the first flow always
// add up to delay - 1, worked by hand: a 60-day delay pays on the 30th of the
// next month, which in February is its last day on the calendar but day 59
// of 30/360 all the same; the last of February (1999) and the 28th of a leap
// February accrue 27 days alike; the 31st accrues 30.
TEST(Settlement, AccrualAndTheFirstFlowAddUp) {
    struct Timing {
        Date settle;
        int delay;
        int accrued;
        int toFirstFlow;  // 30/360 days
    };
    for (const Timing& t : {Timing{{1999, 1, 1}, 60, 0, 59}, Timing{{1999, 3, 1}, 60, 0, 59},
                            Timing{{1999, 1, 20}, 30, 19, 10}, Timing{{1999, 1, 1}, 29, 0, 28},
                            Timing{{1999, 2, 28}, 45, 27, 17}, Timing{{2000, 2, 28}, 45, 27, 17},
                            Timing{{2000, 2, 29}, 45, 28, 16}, Timing{{1999, 3, 31}, 45, 30, 14},
                            Timing{{1999, 3, 31}, 31, 30, 0}}) {
        const SettlementTiming timing = settlementTiming({t.settle, t.delay});
        const std::string date = std::to_string(t.settle.year) + '-' + std::to_string(t.settle.month) + '-' +
                                 std::to_string(t.settle.day) + " at " + std::to_string(t.delay);
        EXPECT_EQ(timing.accruedDays, t.accrued) << date;
        EXPECT_EQ(timing.firstFlowYears, t.toFirstFlow / 360.0) << date;
    }
    // From one settlement to another the days add up the same way.
    EXPECT_EQ(daysBetweenFirsts({1999, 3, 1}, {1999, 6, 1}), 90);
    EXPECT_EQ(daysBetweenFirsts({1999, 2, 28}, {1999, 3, 31}), 33);
    EXPECT_EQ(daysBetweenFirsts({1999, 3, 31}, {1999, 4, 1}), 0);
}

TEST(Settlement, RefusesWhatCannotSettle) {
    EXPECT_TRUE(settlementProblem({{1999, 3, 17}, 45}).empty());
    EXPECT_FALSE(settlementProblem({{1999, 2, 30}, 45}).empty());
    EXPECT_FALSE(settlementProblem({{1999, 3, 20}, 10}).empty());  // paid on the 10th, before settlement
    EXPECT_FALSE(settlementProblem({{1999, 3, 1}, 0}).empty());
    EXPECT_FALSE(settlementProblem({{9999, 12, 1}, 75}).empty());
}

}  // namespace
}  // namespace zembranox::engine

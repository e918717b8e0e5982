#include "engine/annual/prepay_search.hpp"

#include "engine/annual/cash_flow_schedule.hpp"
#include "engine/numerics/irr.hpp"
#include "support/print_terms.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <memory>
#include <sstream>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace zembranox::engine {
namespace {

using engine::LoanTerms;

// One report of the search: a trial row, or a redraw carrying the last row.
struct Event {
    bool redraw;
    float trial;
    double yield;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << (e.redraw ? "redraw " : "") << std::fixed << std::setprecision(1) << e.trial << ' '
               << std::setprecision(2) << e.yield << std::defaultfloat;
}

Event row(float trial, double yield) { return {false, trial, yield}; }
Event redraw(float trial, double yield) { return {true, trial, yield}; }

// A trial whose yield the worked examples do not list: only the trial is checked.
constexpr double unlisted = std::numeric_limits<double>::quiet_NaN();
Event row(float trial) { return {false, trial, unlisted}; }

bool matches(const Event& actual, const Event& expected) {
    if (std::isnan(expected.yield)) return actual.redraw == expected.redraw && actual.trial == expected.trial;
    return actual == expected;
}

// Records what the search reports; throws at one chosen checkpoint, as Ctrl+C does.
class RecordingObserver final : public AnalysisObserver {
public:
    explicit RecordingObserver(int breakAt = -1) : breakAt_(breakAt) {}

    void checkpoint() override {
        if (checkpoints_++ == breakAt_) throw std::runtime_error("break");
    }
    void trialEvaluated(float trial, double trialYield) override { events.push_back(row(trial, trialYield)); }
    void redraw(float lastTrial, double lastYield) override { events.push_back(Event{true, lastTrial, lastYield}); }

    int checkpoints() const { return checkpoints_; }
    std::vector<Event> events;

private:
    int breakAt_;
    int checkpoints_ = 0;
};

struct SearchCase {
    const char* name;
    LoanTerms terms;
    SearchEnd end;
    float impliedPrepay;
    std::vector<Event> events;
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name << ' ' << c.terms; }

std::string describe(const std::vector<Event>& events) {
    std::ostringstream out;
    for (const Event& e : events) out << "\n  " << e;
    return out.str();
}

class PrepaySearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PrepaySearch, ReportsEveryTrialAndEnds) {
    const SearchCase& c = GetParam();
    Schedule schedule;
    RecordingObserver observer;
    const SearchOutcome outcome = runPrepaySearch(schedule, c.terms, observer);
    SCOPED_TRACE(::testing::Message() << c.terms << "\nreported:" << describe(observer.events));
    EXPECT_EQ(outcome.end, c.end);
    EXPECT_EQ(outcome.impliedPrepay, c.impliedPrepay);
    ASSERT_EQ(observer.events.size(), c.events.size());
    for (std::size_t k = 0; k < c.events.size(); ++k) EXPECT_TRUE(matches(observer.events[k], c.events[k])) << "report " << k << ": " << observer.events[k];
    // Whichever way it ends, the schedule is the last trial's, and its yield is the outcome's.
    const Event last = observer.events.back();
    EXPECT_EQ(outcome.trialYield, last.yield);
    Schedule rebuilt;
    buildSchedule(rebuilt, c.terms, monthlyRate(c.terms.statedRate), last.trial);
    EXPECT_EQ(schedule.irrFlows, rebuilt.irrFlows);
    EXPECT_EQ(schedule.monthEndBalance, rebuilt.monthEndBalance);
}

INSTANTIATE_TEST_SUITE_P(
    Loans, PrepaySearch,
    ::testing::Values(
        // 8.37 is held as 8.369999885559082, below every trial yield of 8.37, so the
        // search ends by a repeated trial, at 13.3.
        SearchCase{"premium",
                   {100000, 9.5f, 300, 8.37f, 105000},
                   SearchEnd::result,
                   13.3f,
                   {row(50.0f, 6.70), row(25.0f, 7.84), row(12.5f, 8.40), row(18.8f, 8.12), row(15.7f, 8.26),
                    row(14.1f, 8.33), row(13.3f, 8.36), row(12.9f, 8.38), row(13.1f, 8.37), redraw(13.1f, 8.37),
                    row(13.2f, 8.37), row(13.3f, 8.36)}},
        // 8.5 is held exactly: the ninth trial meets it.
        SearchCase{"premium exact",
                   {100000, 9.5f, 300, 8.5f, 105000},
                   SearchEnd::result,
                   10.0f,
                   {row(50.0f, 6.70), row(25.0f, 7.84), row(12.5f, 8.40), row(6.3f), row(9.4f), row(11.0f), row(10.2f),
                    row(9.8f), row(10.0f, 8.50)}},
        SearchCase{"discount runs up",
                   {100000, 9.5f, 360, 20.68f, 90000},
                   SearchEnd::unableToSolve,
                   99.9f,
                   {row(50.0f), row(75.0f), row(87.5f), row(93.8f), row(96.9f), row(98.5f), row(99.3f), row(99.7f),
                    row(99.9f)}},
        SearchCase{"discount runs down",
                   {100000, 9.5f, 360, 10.77f, 90000},
                   SearchEnd::unableToSolve,
                   0.2f,
                   {row(50.0f), row(25.0f), row(12.5f), row(6.3f), row(3.2f), row(1.6f), row(0.8f), row(0.4f),
                    row(0.2f)}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) if (ch == ' ') ch = '_';
        return name;
    });

TEST(PrepaySearch, LargeDiscountLoanLeavesItsYearTable) {
    const LoanTerms terms{1000000, 7.125f, 360, 8.5f, 950000};
    Schedule schedule;
    RecordingObserver observer;
    const SearchOutcome outcome = runPrepaySearch(schedule, terms, observer);
    SCOPED_TRACE(::testing::Message() << terms << "\nreported:" << describe(observer.events));
    EXPECT_EQ(outcome.end, SearchEnd::result);
    EXPECT_EQ(outcome.impliedPrepay, 18.5f);
    for (int year = 1; year < 30; ++year) {
        EXPECT_GT(schedule.monthFlow[12 * year], 0.0) << "year " << year;
        EXPECT_GT(schedule.monthEndBalance[12 * year], 0.0) << "year " << year;
    }
    EXPECT_GT(schedule.monthFlow[360], 0.0);
    EXPECT_EQ(std::floor(schedule.monthEndBalance[360] * 100.0 + 0.5) / 100.0, 0.0);
}

TEST(PrepaySearch, RateOfReturnBelowItsFloorEndsAtTheFirstTrial) {
    // Twice the principal: even at 50 % a year the flows return less than the price.
    const LoanTerms terms{100000, 9.5f, 300, 5.0f, 200000};
    Schedule schedule;
    RecordingObserver observer;
    const SearchOutcome outcome = runPrepaySearch(schedule, terms, observer);
    EXPECT_EQ(outcome.end, SearchEnd::irrExceedsLimit) << terms;
    EXPECT_EQ(outcome.impliedPrepay, 50.0f);
    EXPECT_TRUE(observer.events.empty()) << describe(observer.events);
    EXPECT_EQ(schedule.irrFlows[0], -terms.pricePaid);
}

TEST(PrepaySearch, EndsCleanlyAtWhicheverCheckpointThrows) {
    const LoanTerms terms{100000, 9.5f, 300, 8.37f, 105000};
    Schedule schedule;
    RecordingObserver whole;
    runPrepaySearch(schedule, terms, whole);
    const Schedule finished = schedule;
    for (int breakAt = 0; breakAt < whole.checkpoints(); ++breakAt) {
        RecordingObserver interrupted(breakAt);
        EXPECT_THROW(runPrepaySearch(schedule, terms, interrupted), std::runtime_error) << "checkpoint " << breakAt;
    }
    // Nothing the abandoned searches left behind changes a new one.
    RecordingObserver again;
    const SearchOutcome outcome = runPrepaySearch(schedule, terms, again);
    EXPECT_EQ(outcome.impliedPrepay, 13.3f);
    EXPECT_EQ(again.events, whole.events);
    EXPECT_EQ(schedule.irrFlows, finished.irrFlows);
}

// Factors made once give the very rates the running factor gives: every
// trial schedule of loans across lives, rates, prices and speeds.
TEST(TrialRates, AStartMadeOnceGivesTheSameRatesToTheBit) {
    constexpr double standardGuess = 0.008333333767950535;  // what the search hands in
    static constexpr IrrStart start(standardGuess);
    auto schedule = std::make_unique<Schedule>();
    for (float months : {60.0f, 61.0f, 71.0f, 300.0f, 360.0f}) {
        for (float rate : {2.0f, 9.5f, 12.345f, 50.0f}) {
            for (double price : {20000.0, 90000.0, 105000.0, 130000.0}) {
                for (float trial : {0.0f, 0.1f, 13.3f, 50.0f, 99.9f, 100.0f}) {
                    const LoanTerms terms{100000, rate, months, 8.37f, price};
                    schedule->clear();
                    const int count = buildSchedule(*schedule, terms, monthlyRate(rate), trial);
                    const auto n = static_cast<std::int16_t>(count);
                    const IrrResult running = computeIrr(schedule->irrFlows.data(), n, standardGuess);
                    const IrrResult made = computeIrr(schedule->irrFlows.data(), n, start);
                    EXPECT_EQ(made.status, running.status) << terms << " trial " << trial;
                    EXPECT_EQ(made.rate, running.rate) << terms << " trial " << trial;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zembranox::engine

#include "engine/annual/loan_analysis.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zembranox::engine {
namespace {

// Writes down what the analysis reports, in order.
class Log final : public AnalysisObserver {
public:
    void paymentKnown(double payment) override { note("payment", payment); }
    void yieldNoPrepayKnown(double yield) override { note("no prepayment", yield); }
    void yieldTwoPaymentsKnown(double yield) override { note("two payments", yield); }
    void searchStarting() override { events.emplace_back("search"); }
    void trialEvaluated(float trial, double yield) override {
        char rate[16];
        std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(trial));
        note(rate, yield);
    }
    void redraw(float, double) override { events.emplace_back("redraw"); }
    std::vector<std::string> events;

private:
    void note(const std::string& what, double value) {
        char text[32];
        std::snprintf(text, sizeof text, " %.2f", value);
        events.push_back(what + text);
    }
};

struct Analysed {
    std::unique_ptr<Schedule> schedule = std::make_unique<Schedule>();
    Log log;
    LoanAnalysis analysis;
    explicit Analysed(const LoanTerms& terms) : analysis(analyseLoan(terms, *schedule, log)) {}
};

// The worked example of the README, event by event: the payment and both
// baselines, then eleven trials with the redraw after the ninth.
TEST(LoanAnalysis, TheWorkedExampleFromStartToEnd) {
    const Analysed a({100000, 9.5f, 300, 8.37f, 105000});
    EXPECT_EQ(a.analysis.end, AnalysisEnd::result);
    EXPECT_EQ(a.analysis.impliedPrepay, 13.3f);
    EXPECT_EQ(a.analysis.trials, 11);
    EXPECT_EQ(a.analysis.payment, 873.70);
    const std::vector<std::string> expected = {
        "payment 873.70", "no prepayment 8.90", "two payments 0.00", "search", "50.0 6.70", "25.0 7.84",
        "12.5 8.40", "18.8 8.12", "15.7 8.26", "14.1 8.33", "13.3 8.36", "12.9 8.38", "13.1 8.37", "redraw",
        "13.2 8.37", "13.3 8.36",
    };
    EXPECT_EQ(a.log.events, expected);
}

// How each kind of loan ends, and which figures it got as far as.
TEST(LoanAnalysis, EndingsSayWhereTheyStopped) {
    const Analysed unattainable({100000, 9.5f, 360, 10.5f, 90000});
    EXPECT_EQ(unattainable.analysis.end, AnalysisEnd::yieldUnattainable);
    EXPECT_EQ(unattainable.analysis.yieldTwoPayments, 142.57);
    EXPECT_EQ(unattainable.log.events.size(), 3u);

    const Analysed noPrepayLimit({100000, 9.5f, 60, 5, 130000});
    EXPECT_EQ(noPrepayLimit.analysis.end, AnalysisEnd::irrExceedsLimit);
    EXPECT_EQ(noPrepayLimit.analysis.limitAt, LimitStage::yieldNoPrepay);
    EXPECT_FALSE(noPrepayLimit.analysis.yieldNoPrepay);

    const Analysed twoPaymentLimit({100000, 9.5f, 360, 10, 20000});
    EXPECT_EQ(twoPaymentLimit.analysis.limitAt, LimitStage::yieldTwoPayments);
    EXPECT_EQ(twoPaymentLimit.analysis.yieldNoPrepay, 50.45);

    const Analysed unsolved({100000, 9.5f, 360, 20.68f, 90000});
    EXPECT_EQ(unsolved.analysis.end, AnalysisEnd::unableToSolve);
    EXPECT_EQ(unsolved.analysis.impliedPrepay, 99.9f);
}

TEST(LoanAnalysis, RefusesTermsThatFailTheirChecks) {
    auto schedule = std::make_unique<Schedule>();
    QuietObserver quiet;
    EXPECT_THROW(analyseLoan({100000, 9.5f, 59, 8.37f, 105000}, *schedule, quiet), std::invalid_argument);
}

}  // namespace
}  // namespace zembranox::engine

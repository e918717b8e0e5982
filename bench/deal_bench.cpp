// A deal's flows beside its collateral's alone, so that their ratio shows in
// one run, and a large deal's decrement table, from the engine and from the
// deal file's text to its rows.
#include "deal_files/deal_answers.hpp"
#include "engine/deals/decrement_table.hpp"
#include "engine/flows/pass_through.hpp"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace zembranox::engine;

// The textbook collateral and its four sequential classes.
const PoolTerms collateral{400e6, 8.125, 7.5, 357, 3};

Tranche tranche(std::string name, TrancheKind kind, double balance, std::vector<Speed> collar = {}) {
    Tranche t;
    t.name = std::move(name);
    t.kind = kind;
    t.balance = balance;
    t.coupon = 7.5;
    t.collar = std::move(collar);
    return t;
}

Deal fourClasses() {
    return {collateral,
            {tranche("A", TrancheKind::sequential, 194.5e6), tranche("B", TrancheKind::sequential, 36e6),
             tranche("C", TrancheKind::sequential, 96.5e6), tranche("D", TrancheKind::sequential, 73e6)}};
}

// Fifty tranches: twenty sub-PACs of a 200M band at 90-300 PSA, twenty-nine
// sequential support classes and a Z.
Deal fiftyClasses() {
    Deal deal{collateral, {}};
    const std::vector<Speed> collar{{SpeedUnit::psa, 90.0, {}}, {SpeedUnit::psa, 300.0, {}}};
    const auto named = [](char kind, int i) {
        std::ostringstream name;
        name << kind << i;
        return name.str();
    };
    for (int i = 0; i < 20; ++i) deal.tranches.push_back(tranche(named('P', i), TrancheKind::pac, 10e6, collar));
    for (int i = 0; i < 29; ++i) deal.tranches.push_back(tranche(named('S', i), TrancheKind::support, 6e6));
    deal.tranches.push_back(tranche("Z", TrancheKind::accrual, 26e6));
    return deal;
}

std::vector<Speed> tenSpeeds() {
    std::vector<Speed> speeds;
    for (const double psa : {0.0, 50.0, 100.0, 150.0, 165.0, 200.0, 250.0, 300.0, 400.0, 500.0}) {
        speeds.push_back({SpeedUnit::psa, psa, {}});
    }
    return speeds;
}

void BM_CollateralFlows(benchmark::State& state) {
    const auto speed = speedModel({SpeedUnit::psa, 165.0, {}});
    CashFlows flows;
    for (auto _ : state) {
        passThroughFlows(flows, collateral, *speed);
        benchmark::DoNotOptimize(flows.months.data());
    }
}
BENCHMARK(BM_CollateralFlows);

// The collateral's flows and the four classes' from them.
void BM_FourClassDeal(benchmark::State& state) {
    const auto speed = speedModel({SpeedUnit::psa, 165.0, {}});
    const DealWaterfall deal(fourClasses());
    DealFlows flows;
    for (auto _ : state) {
        deal.run(flows, *speed);
        benchmark::DoNotOptimize(flows.tranches.data());
    }
}
BENCHMARK(BM_FourClassDeal);

// The deal made ready (its PAC schedule worked out) and its table.
void BM_DecrementTable50Tranches10Speeds(benchmark::State& state) {
    const Deal deal = fiftyClasses();
    const std::vector<Speed> speeds = tenSpeeds();
    for (auto _ : state) benchmark::DoNotOptimize(decrementTable(DealWaterfall(deal), speeds));
}
BENCHMARK(BM_DecrementTable50Tranches10Speeds)->Unit(benchmark::kMillisecond);

// The same from the deal file's text to the rows the batch tool writes.
void BM_DecrementAnswer50Tranches10Speeds(benchmark::State& state) {
    std::ostringstream json;
    json << R"({"collateral": {"balance": 400000000, "gross": 8.125, "net": 7.5, "wam": 357, "age": 3}, "tranches": [)";
    const Deal deal = fiftyClasses();
    for (const Tranche& t : deal.tranches) {
        json << (&t == &deal.tranches.front() ? "" : ", ") << R"({"name": ")" << t.name << R"(", "balance": )"
             << *t.balance << R"(, "coupon": 7.5, "type": ")" << kindName(t.kind) << '"'
             << (t.collar.empty() ? "" : R"(, "collar": ["90 PSA", "300 PSA"])") << '}';
    }
    json << "]}";
    const std::string text = json.str();
    const zembranox::deal_files::DealQuestion question{
        zembranox::deal_files::DealAnswerKind::decrement,
        {"0 PSA", "50 PSA", "100 PSA", "150 PSA", "165 PSA", "200 PSA", "250 PSA", "300 PSA", "400 PSA", "500 PSA"},
        {}};
    if (!zembranox::deal_files::answerDeal(text, question).problem.empty()) {
        state.SkipWithError("the deal file should be read");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(zembranox::deal_files::answerDeal(text, question));
}
BENCHMARK(BM_DecrementAnswer50Tranches10Speeds)->Unit(benchmark::kMillisecond);

}  // namespace

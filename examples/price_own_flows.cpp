// A new instrument on the engine's seams: flows of its own in the one
// cash-flow shape, priced under a discount function of its own, and a pool
// run by a prepayment model of its own.
// In the tree: build/examples/price_own_flows
// Built against the installed package (libzembranox-dev) by a CMakeLists.txt
// of these lines beside a copy of this file:
//   cmake_minimum_required(VERSION 3.25)
//   project(price_own_flows CXX)
//   find_package(zembranox REQUIRED)
//   add_executable(price_own_flows price_own_flows.cpp)
//   target_link_libraries(price_own_flows zembranox::engine)
// or by pkg-config:
//   g++ -std=c++20 price_own_flows.cpp $(pkg-config --cflags --libs zembranox-engine) -o price_own_flows
#include "engine/flows/cash_flows.hpp"
#include "engine/flows/pass_through.hpp"
#include "engine/flows/prepayment_model.hpp"
#include "engine/pricing/yield_pricing.hpp"

#include <cmath>
#include <cstdio>

namespace {
using namespace zembranox::engine;

// Continuous compounding at a flat rate: exp(-r t).
class ContinuousRate final : public DiscountFunction {
public:
    explicit ContinuousRate(double rate) : rate_(rate) {}
    double discount(double years) const override { return std::exp(-rate_ * years); }

private:
    double rate_;
};

// Borrowers who move house in summer: 0.5 % SMM from May to August, 0.3 % otherwise.
class SummerMoves final : public PrepaymentModel {
public:
    double smm(const PoolMonth& month) const override {
        return month.calendarMonth >= 5 && month.calendarMonth <= 8 ? 0.005 : 0.003;
    }
};

// A five-year note of 1,000 paying 6 % a year monthly, and its face at the end.
CashFlows note() {
    CashFlows flows;
    flows.startBalance = 1000.0;
    flows.months.resize(60);
    for (CashFlowMonth& month : flows.months) {
        month.interest = 5.0;
        month.balance = 1000.0;
    }
    CashFlowMonth& last = flows.months.back();
    last.principal = 1000.0;
    last.balance = 0.0;
    for (CashFlowMonth& month : flows.months) month.cashFlow = month.principal + month.interest;
    return flows;
}
}  // namespace

int main() {
    const CashFlows flows = note();
    // The first coupon a month after settlement, the rest a month apart.
    const double price = fullPrice({&flows, 1, 1.0 / 12.0}, ContinuousRate(0.05));
    std::printf("note at 5 %% continuous: price %.6f per 100\n", price);

    CashFlows pool;
    const SummerMoves moves;
    passThroughFlows(pool, {1e6, 6.0, 5.5, 360, 0}, moves, {{}, 3});
    std::printf("pool from March: prepaid in the first month %.2f, in May %.2f\n", pool.month(1).prepaid,
                pool.month(3).prepaid);
    return 0;
}

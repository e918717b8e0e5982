// A CMO deal read from its JSON, and each tranche's average life and
// principal window at 165 PSA: the textbook deal of docs/deals.md.
// In the tree: build/examples/deal_lives
// Built against the installed package (libzembranox-dev) by a CMakeLists.txt
// of these lines beside a copy of this file:
//   cmake_minimum_required(VERSION 3.25)
//   project(deal_lives CXX)
//   find_package(zembranox REQUIRED)
//   add_executable(deal_lives deal_lives.cpp)
//   target_link_libraries(deal_lives zembranox::deal_files)
// or by pkg-config:
//   g++ -std=c++20 deal_lives.cpp $(pkg-config --cflags --libs zembranox-deal-files) -o deal_lives
#include "deal_files/deal_reader.hpp"
#include "engine/conventions/speed_text.hpp"
#include "engine/deals/deal_waterfall.hpp"
#include "engine/deals/tranche_figures.hpp"
#include "engine/flows/prepayment_model.hpp"

#include <cstdio>

int main() {
    using namespace zembranox;
    const deal_files::DealReading reading = deal_files::readDeal(R"({
        "collateral": {"balance": 400e6, "gross": 8.125, "net": 7.5, "wam": 357, "age": 3},
        "tranches": [{"name": "A", "balance": 194.5e6, "coupon": 7.5},
                     {"name": "B", "balance": 36e6, "coupon": 7.5},
                     {"name": "C", "balance": 96.5e6, "coupon": 7.5},
                     {"name": "D", "balance": 73e6, "coupon": 7.5}]})");
    if (!reading.deal) {
        std::printf("refused: %s\n", reading.problem.c_str());
        return 1;
    }
    const engine::DealWaterfall waterfall(*reading.deal);
    engine::DealFlows flows;
    waterfall.run(flows, *engine::speedModel(*engine::readSpeed("165 PSA").value));
    for (const engine::TrancheFlows& tranche : flows.tranches) {
        const engine::TrancheLife life = engine::trancheLife(tranche);
        std::printf("%s: average life %.2f years, principal from month %d to %d\n", tranche.name.c_str(),
                    life.averageLife, life.firstMonth, life.lastMonth);
    }
    return 0;
}

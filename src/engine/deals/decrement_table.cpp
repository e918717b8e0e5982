#include "engine/deals/decrement_table.hpp"

#include "engine/deals/tranche_figures.hpp"

#include <algorithm>
#include <cmath>

namespace zembranox::engine {

namespace {
// The month after which the tranche holds nothing.
int retired(const CashFlows& f) {
    int k = f.count();
    while (k > 0 && f.month(k).balance == 0.0) --k;
    return k + 1;
}

std::vector<double> anniversaries(const CashFlows& f, int years) {
    std::vector<double> percent;
    for (int y = 0; y <= years; ++y) {
        const int k = 12 * y;
        const double balance = k == 0 ? f.startBalance : k <= f.count() ? f.month(k).balance : 0.0;
        percent.push_back(100.0 * balance / f.startBalance);
    }
    return percent;
}
}  // namespace

DecrementTable decrementTable(const DealWaterfall& deal, std::span<const Speed> speeds) {
    std::vector<DealFlows> runs(speeds.size());
    for (std::size_t s = 0; s < speeds.size(); ++s) deal.run(runs[s], *speedModel(speeds[s]));
    DecrementTable table;
    if (runs.empty()) return table;
    std::vector<std::size_t> shown;
    for (std::size_t t = 0; t < runs.front().tranches.size(); ++t) {
        if (runs.front().tranches[t].flows.startBalance <= 0.0) continue;
        shown.push_back(t);
        table.tranches.push_back(runs.front().tranches[t].name);
        for (const DealFlows& run : runs) {
            const int months = retired(run.tranches[t].flows);
            table.years = std::max(table.years, (months + 11) / 12);
        }
    }
    for (const std::size_t t : shown) {
        table.percent.emplace_back();
        table.averageLife.emplace_back();
        for (const DealFlows& run : runs) {
            table.percent.back().push_back(anniversaries(run.tranches[t].flows, table.years));
            table.averageLife.back().push_back(trancheLife(run.tranches[t]).averageLife);
        }
    }
    return table;
}

std::string printedPercent(double percent) {
    if (percent > 0.0 && percent < 0.5) return "*";
    return std::to_string(static_cast<long long>(std::floor(percent + 0.5)));
}

}  // namespace zembranox::engine

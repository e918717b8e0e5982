// The schedules of the PAC and TAC bands. A band's scheduled principal each
// month is the least, over the speeds of its collar, of the principal that
// reaches it when the collateral prepays at that speed and each band before
// it is paid down to its own schedule; the first PAC band's is thus the
// lesser of the collateral's principal at its collar's two speeds. Its
// scheduled balance falls by that much a month until the band is retired.
#include "deal_plan.hpp"

#include "dollars_text.hpp"
#include "engine/flows/pass_through.hpp"

#include <algorithm>
#include <stdexcept>

namespace zembranox::engine {

namespace {
bool sameSpeed(const Speed& a, const Speed& b) {
    return a.unit == b.unit && (a.unit == SpeedUnit::smmVector ? a.monthly == b.monthly : a.value == b.value);
}

bool sameCollar(const std::vector<Speed>& a, const std::vector<Speed>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameSpeed);
}

// PACs before TACs; a band where its first class stands.
std::vector<ScheduleBand> bandsOf(const DealWaterfall::Plan& plan) {
    std::vector<ScheduleBand> bands;
    for (const TrancheKind kind : {TrancheKind::pac, TrancheKind::tac}) {
        const std::size_t first = bands.size();
        for (std::size_t c = 0; c < plan.classes.size(); ++c) {
            const Tranche& t = plan.deal.tranches[plan.classes[c].tranche];
            if (t.kind != kind) continue;
            const auto band = std::find_if(bands.begin() + static_cast<std::ptrdiff_t>(first), bands.end(),
                                           [&](const ScheduleBand& b) { return sameCollar(b.collar, t.collar); });
            if (band == bands.end()) {
                bands.push_back({{c}, t.collar, {}});
            } else {
                band->members.push_back(c);
            }
        }
    }
    return bands;
}

double holding(const DealWaterfall::Plan& plan, const ScheduleBand& band) {
    double total = 0.0;
    for (const std::size_t c : band.members) total += plan.classes[c].balance;
    return total;
}

// The principal that reaches band `b` each month (at [k - 1]) when the collateral prepays at `speed`.
std::vector<double> reaching(const DealWaterfall::Plan& plan, const std::vector<ScheduleBand>& bands, std::size_t b,
                             const Speed& speed) {
    CashFlows collateral;
    passThroughFlows(collateral, plan.deal.collateral, *speedModel(speed));
    std::vector<double> balances;
    for (std::size_t h = 0; h < b; ++h) balances.push_back(holding(plan, bands[h]));
    std::vector<double> reach(static_cast<std::size_t>(collateral.count()));
    for (int k = 1; k <= collateral.count(); ++k) {
        const CashFlowMonth& m = collateral.month(k);
        double principal = m.principal - stripPrincipal(plan, collateral.balanceBefore(k), m.balance);
        for (std::size_t h = 0; h < b; ++h) {
            const double taken = std::min(principal, std::max(0.0, balances[h] - bands[h].scheduled[k]));
            balances[h] -= taken;
            principal -= taken;
        }
        reach[static_cast<std::size_t>(k - 1)] = principal;
    }
    return reach;
}

void schedule(const DealWaterfall::Plan& plan, std::vector<ScheduleBand>& bands, std::size_t b) {
    ScheduleBand& band = bands[b];
    std::vector<double> least;
    for (const Speed& speed : band.collar) {
        const std::vector<double> reach = reaching(plan, bands, b, speed);
        if (least.empty()) {
            least = reach;
        } else {
            std::transform(least.begin(), least.end(), reach.begin(), least.begin(),
                           [](double x, double y) { return std::min(x, y); });
        }
    }
    band.scheduled.assign(least.size() + 1, 0.0);
    band.scheduled[0] = holding(plan, band);
    for (std::size_t k = 1; k < band.scheduled.size(); ++k) {
        band.scheduled[k] = std::max(0.0, band.scheduled[k - 1] - least[k - 1]);
    }
    if (band.scheduled.back() > 0.005) {
        const Tranche& last = plan.deal.tranches[plan.classes[band.members.back()].tranche];
        throw std::invalid_argument("tranche " + last.name + ": its schedule at the collar repays only " +
                                    dollarsText(band.scheduled[0] - band.scheduled.back()) + " of the " +
                                    dollarsText(band.scheduled[0]) + " its band holds");
    }
}
}  // namespace

double stripPrincipal(const DealWaterfall::Plan& plan, double before, double after) {
    double taken = 0.0;
    for (const double share : plan.principalOnlyShares) taken += share * before - share * after;
    return taken;
}

std::vector<ScheduleBand> scheduleBands(const DealWaterfall::Plan& plan) {
    std::vector<ScheduleBand> bands = bandsOf(plan);
    for (std::size_t b = 0; b < bands.size(); ++b) schedule(plan, bands, b);
    return bands;
}

}  // namespace zembranox::engine

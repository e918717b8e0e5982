#include "engine/history/generic_assumptions.hpp"

#include "engine/text/plain_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace zembranox::engine {

int updatedWam(std::optional<int> reportedWam, int monthsSinceAsOf, int monthsToMaturity) {
    if (!reportedWam) return std::max(monthsToMaturity, 0);
    return std::max(std::min(*reportedWam - monthsSinceAsOf, monthsToMaturity), 0);
}

int updatedWala(int reportedWala, int monthsSinceAsOf) { return reportedWala + monthsSinceAsOf; }

int calculatedLoanAge(int originalMaturity, std::optional<int> originalWam, int monthsSinceFormation, int currentWam) {
    const int ceiling = std::max(originalMaturity - currentWam, 0);
    if (!originalWam) return ceiling;
    return std::clamp(originalMaturity - *originalWam + monthsSinceFormation, 0, ceiling);
}

int ageWithinTerm(int wala, int wam, int originalTerm) {
    return wala + wam > originalTerm ? std::max(originalTerm - wam, 0) : wala;
}

double servicingSpread(Programme programme) {
    switch (programme) {
    case Programme::ginnieI:
        return 0.50;
    case Programme::ginnieII:
        return 0.75;
    case Programme::fannieMae:
    case Programme::freddieMac:
        return 0.65;
    }
    return 0.0;
}

double assumedWac(double netCoupon, Programme programme) { return netCoupon + servicingSpread(programme); }

namespace {

struct ProgrammeName {
    std::string_view name;
    Programme programme;
};

constexpr std::array programmeNames{
    ProgrammeName{"GNMA I", Programme::ginnieI},       ProgrammeName{"Ginnie Mae I", Programme::ginnieI},
    ProgrammeName{"GNMA II", Programme::ginnieII},     ProgrammeName{"Ginnie Mae II", Programme::ginnieII},
    ProgrammeName{"FNMA", Programme::fannieMae},       ProgrammeName{"Fannie Mae", Programme::fannieMae},
    ProgrammeName{"FHLMC", Programme::freddieMac},     ProgrammeName{"Freddie Mac", Programme::freddieMac},
};

}  // namespace

std::optional<Programme> programmeNamed(std::string_view name) {
    for (const ProgrammeName& known : programmeNames) {
        if (sameLetters(name, known.name)) return known.programme;
    }
    return std::nullopt;
}

void fillGenericAssumptions(PoolRecord& pool, const RecordExtras& extras) {
    if (std::isnan(pool.grossCoupon) && extras.netCoupon && extras.programme)
        pool.grossCoupon = assumedWac(*extras.netCoupon, *extras.programme);
    if (!extras.originalMaturity) return;
    const int maturity = *extras.originalMaturity;
    if (pool.loanAge) {
        pool.loanAge = ageWithinTerm(*pool.loanAge, pool.remainingTerm, maturity);
    } else {
        pool.loanAge = calculatedLoanAge(maturity, pool.originalTerm, pool.originalTerm - pool.remainingTerm,
                                         pool.remainingTerm);
    }
}

}  // namespace zembranox::engine

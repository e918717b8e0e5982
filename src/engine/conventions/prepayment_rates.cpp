#include "engine/conventions/prepayment_rates.hpp"

#include <algorithm>
#include <cmath>

namespace zembranox::engine {

double monthlyFromAnnual(double annualPercent) {
    return 100.0 * (1.0 - std::pow(1.0 - std::min(annualPercent, 100.0) / 100.0, 1.0 / 12.0));
}

double annualFromMonthly(double monthlyPercent) { return 100.0 * (1.0 - std::pow(1.0 - monthlyPercent / 100.0, 12.0)); }

double psaCpr(double psa, int month) {
    return std::min(psa / 100.0 * 0.2 * static_cast<double>(std::clamp(month, 1, rampEndMonth)), 100.0);
}

double sdaCdr(double sda, int month) {
    const int m = std::max(1, month);
    double base = 0.03;
    if (m <= rampEndMonth) {
        base = 0.02 * m;
    } else if (m <= 60) {
        base = 0.60;
    } else if (m <= 120) {
        base = 0.60 - 0.0095 * (m - 60);
    }
    return std::min(sda / 100.0 * base, 100.0);
}

double smmFromAbs(double abs, int month) {
    const double left = 100.0 - abs * (month - 1);
    return left <= abs ? 100.0 : 100.0 * abs / left;
}

double absFromSmm(double smm, int month) { return 100.0 * smm / (100.0 + smm * (month - 1)); }

}  // namespace zembranox::engine

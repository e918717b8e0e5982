#include "engine/conventions/speed.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
bool percent(double x) { return x >= 0.0 && x <= 100.0; }
bool nonNegative(double x) { return std::isfinite(x) && x >= 0.0; }

std::string_view vectorProblem(const std::vector<double>& monthly) {
    if (monthly.empty()) return "a monthly speed needs at least one SMM";
    for (const double smm : monthly) {
        if (!percent(smm)) return "every monthly SMM must be 0 to 100 %";
    }
    return {};
}
}  // namespace

std::string_view speedProblem(const Speed& speed) {
    switch (speed.unit) {
    case SpeedUnit::smm: return percent(speed.value) ? std::string_view{} : "SMM must be 0 to 100 %";
    case SpeedUnit::cpr: return percent(speed.value) ? std::string_view{} : "CPR must be 0 to 100 %";
    case SpeedUnit::psa: return nonNegative(speed.value) ? std::string_view{} : "PSA must be 0 or above";
    case SpeedUnit::smmVector: return vectorProblem(speed.monthly);
    case SpeedUnit::annual:
        return percent(speed.value) ? std::string_view{} : "annual prepayment must be 0 to 100 %";
    }
    return "unknown kind of speed";
}

std::string_view defaultRateProblem(const DefaultRate& rate) {
    switch (rate.unit) {
    case DefaultUnit::mdr: return percent(rate.value) ? std::string_view{} : "MDR must be 0 to 100 %";
    case DefaultUnit::cdr: return percent(rate.value) ? std::string_view{} : "CDR must be 0 to 100 %";
    case DefaultUnit::sda: return nonNegative(rate.value) ? std::string_view{} : "SDA must be 0 or above";
    }
    return "unknown kind of default rate";
}

}  // namespace zembranox::engine

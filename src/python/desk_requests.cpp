#include "python/desk_requests.hpp"

#include <stdexcept>
#include <string>

namespace zembranox::python {

namespace {
constexpr std::string_view conventionNames[] = {"annual", "cpr", "psa"};
constexpr std::string_view endNames[] = {"found", "below-range", "above-range", "every-speed", "no-speed"};
}  // namespace

engine::DeskTerms deskTermsOf(const records::RowReading& reading) {
    if (!reading.ok()) throw std::invalid_argument(reading.problem());
    return {reading.terms, reading.desk.netRate, reading.desk.age};
}

engine::SpeedConvention conventionNamed(std::string_view model) {
    for (std::size_t i = 0; i < std::size(conventionNames); ++i) {
        if (model == conventionNames[i]) return static_cast<engine::SpeedConvention>(i);
    }
    throw std::invalid_argument("model must be 'annual', 'cpr' or 'psa', not '" + std::string(model) + "'");
}

std::string_view impliedSpeedEndName(engine::ImpliedSpeedEnd end) { return endNames[static_cast<std::size_t>(end)]; }

}  // namespace zembranox::python

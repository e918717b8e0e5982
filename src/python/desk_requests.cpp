#include "python/desk_requests.hpp"

#include <stdexcept>
#include <string>

namespace zembranox::python {

engine::DeskTerms deskTermsOf(const records::RowReading& reading) {
    if (!reading.ok()) throw std::invalid_argument(reading.problem());
    return {reading.terms, reading.desk.netRate, reading.desk.age};
}

engine::SpeedUnit conventionNamed(std::string_view model) {
    if (const auto unit = engine::unitNamed(engine::deskModelNames, model)) return *unit;
    throw std::invalid_argument("model must be 'annual', 'cpr' or 'psa', not '" + std::string(model) + "'");
}


}  // namespace zembranox::python

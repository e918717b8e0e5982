#pragma once
// A prepayment speed and a default rate as the market states them, with the
// names the tools write them by. Values are percent in double, but for the
// program's own annual convention, whose value a caller rounds to a single
// as the search's trials are.

#include "engine/text/plain_text.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace zembranox::engine {

enum class SpeedUnit {
    smm,        // percent of the balance left after scheduled principal, every month
    cpr,        // percent a year, prepaid month by month
    psa,        // percent of the ramp: 0.2 CPR a month of age up to 6 CPR at month 30
    smmVector,  // one SMM, percent, per month from the first; the last one carries on
    annual,     // the program's own: a share of the balance prepaid at each year end, percent
};

struct Speed {
    SpeedUnit unit = SpeedUnit::psa;
    double value = 0.0;           // percent, or percent of the ramp; unread for a vector
    std::vector<double> monthly;  // the SMMs of a vector, percent
};

enum class DefaultUnit {
    mdr,  // percent of the performing balance defaulting each month
    cdr,  // percent a year, defaulting month by month
    sda,  // percent of the standard default curve
};

struct DefaultRate {
    DefaultUnit unit = DefaultUnit::sda;
    double value = 0.0;
};

template <typename Unit>
struct UnitName {
    Unit unit;
    std::string_view name;
};

// The units written after a value: "150 PSA", "2 CDR". The annual convention
// and a vector have no unit word.
inline constexpr std::array<UnitName<SpeedUnit>, 3> speedUnitNames{
    {{SpeedUnit::smm, "SMM"}, {SpeedUnit::cpr, "CPR"}, {SpeedUnit::psa, "PSA"}}};
inline constexpr std::array<UnitName<DefaultUnit>, 3> defaultUnitNames{
    {{DefaultUnit::mdr, "MDR"}, {DefaultUnit::cdr, "CDR"}, {DefaultUnit::sda, "SDA"}}};

// The unit a name stands for, in any case; empty when none.
template <typename Unit, std::size_t count>
std::optional<Unit> unitNamed(const std::array<UnitName<Unit>, count>& names, std::string_view name);

// Why the speed or rate cannot be run, in a sentence; empty when it can.
std::string_view speedProblem(const Speed& speed);
std::string_view defaultRateProblem(const DefaultRate& rate);

template <typename Unit, std::size_t count>
std::optional<Unit> unitNamed(const std::array<UnitName<Unit>, count>& names, std::string_view name) {
    for (const UnitName<Unit>& known : names) {
        if (sameLetters(name, known.name)) return known.unit;
    }
    return std::nullopt;
}

}  // namespace zembranox::engine

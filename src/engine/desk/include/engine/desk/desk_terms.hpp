#pragma once
// The program's loan as a desk reads it: the five loan terms keep their
// types (dollars double; rate, life and yield single), with the net rate
// passed on (a single like the stated rate) and the loans' age in whole
// months before the first month. Its speeds are the market's (speed.hpp) and
// the program's own annual convention.

#include "engine/annual/loan_terms.hpp"
#include "engine/conventions/speed.hpp"

#include <optional>
#include <string_view>

namespace zembranox::engine {

struct DeskTerms {
    LoanTerms loan;
    // Percent a year passed on to the investor; the stated rate when empty.
    // Only the monthly model reads it.
    std::optional<float> netRate;
    // Months the loans have run before the first month. Only the PSA ramp reads it.
    int age = 0;
};

// The models a desk's table or figures run, by the names the tools take.
inline constexpr std::array<UnitName<SpeedUnit>, 3> deskModelNames{
    {{SpeedUnit::annual, "annual"}, {SpeedUnit::cpr, "cpr"}, {SpeedUnit::psa, "psa"}}};

// What is wrong with the terms, in a sentence; empty when they can be
// computed. The functions that take them throw std::invalid_argument with
// the same sentence.
std::string_view deskTermsProblem(const DeskTerms& terms);
// The same for everything but the price paid, which a price/yield table does not read.
std::string_view deskTermsProblemExceptPrice(const DeskTerms& terms);

}  // namespace zembranox::engine

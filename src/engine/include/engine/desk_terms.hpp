#pragma once
// The terms of one pool for the desk figures, and the prepayment speeds they
// are taken at. The five loan terms keep their types (dollars double; rate,
// life and yield single); the net rate is a single like the stated rate, the
// age whole months. A speed's value is a double except under the annual
// convention, where it is rounded to a single as the search's trials are.

#include "engine/loan_terms.hpp"

#include <optional>
#include <string_view>

namespace zembranox::engine {

struct DeskTerms {
    LoanTerms loan;
    // Percent a year passed on to the investor; the stated rate when empty.
    // Only the standard monthly model reads it.
    std::optional<float> netRate;
    // Months the loans have run before the first month. Only the PSA ramp reads it.
    int age = 0;
};

enum class SpeedConvention {
    annual,  // the program's own: a share of the balance prepaid at each year end, percent
    cpr,     // a constant share a year, prepaid month by month, percent
    psa,     // percent of the PSA ramp: 6 % CPR from the loans' 30th month, rising evenly to it
};

struct Speed {
    SpeedConvention convention = SpeedConvention::cpr;
    double value = 0.0;  // percent (annual, CPR) or PSA
};

// What is wrong with the terms or the speed, in a sentence; empty when they
// can be computed. The functions that take them throw std::invalid_argument
// with the same sentence.
std::string_view deskTermsProblem(const DeskTerms& terms);
std::string_view speedProblem(const Speed& speed);

}  // namespace zembranox::engine

#pragma once
// The desk columns of one analysed loan, as the tools give them beside its
// figures: average life, modified duration and bond-equivalent yield at the
// implied annual prepayment (only with a result), the implied CPR and PSA and
// the average life at that CPR from the standard monthly model (for every loan
// the entry checks pass), and why a speed was not found. Each figure is the
// nearest double of its text at the decimals of its rule (figure_table.hpp),
// so that every tool shows the same digits.

#include "engine/annual/loan_terms.hpp"
#include "records/figure.hpp"
#include "records/loan_figures.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zembranox::records {

// The optional input columns: the net coupon passed on, and the loans' age.
enum class DeskInput { netRate, age };

// "net_rate", "age".
std::string_view deskInputColumn(DeskInput input);

struct DeskInputs {
    std::optional<float> netRate;  // percent a year, a single; the stated rate when empty
    int age = 0;                   // whole months before the first month
};

struct DeskInputReading {
    std::optional<double> value;  // empty for an empty text: the input's default
    std::string_view error;       // why the text is not a value of the input; empty when it is
    bool ok() const { return error.empty(); }
};

// Read exactly as readTerm reads a term: net_rate as the stated rate's field
// (2 digits before the point, 3 after), age as 3 whole digits. A text of
// blanks only is no value, not an error.
DeskInputReading readDeskInput(std::string_view text, DeskInput input);

// Stores a value read as a double: the net rate rounded to single, the age whole.
void setDeskInput(DeskInputs& inputs, DeskInput input, double value);

// A net rate above the stated rate passes on more than the loans pay: the
// speeds it gives mean nothing. Empty when the inputs fit the terms.
std::string_view netRateProblem(const engine::LoanTerms& terms, const DeskInputs& inputs);

// averageLife to averageLifeCpr.
inline constexpr std::size_t deskFigureCount = 6;

struct DeskColumns {
    // In the order of Figure from averageLife; empty where never computed.
    std::array<std::optional<double>, deskFigureCount> figures;
    // Why an implied speed was not found: the CPR's sentence, then the PSA's
    // when it says something else, joined by "; ". An arithmetic failure of a
    // desk figure is named here too. Empty otherwise.
    std::string message;

    const std::optional<double>& operator[](Figure figure) const {
        return figures[static_cast<std::size_t>(figure) - static_cast<std::size_t>(Figure::averageLife)];
    }
};

// The desk columns of `terms`, whose analysis gave `figures`. A refused or
// invalid loan gets none; allocates only for texts.
DeskColumns deskColumns(const engine::LoanTerms& terms, const LoanFigures& figures, const DeskInputs& inputs);

}  // namespace zembranox::records

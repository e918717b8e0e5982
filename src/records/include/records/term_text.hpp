#pragma once
// One term read from text exactly as the entry screen would take it: a plain
// decimal number that the term's field can hold. Nothing is rounded or cut:
// a value with more digits or decimals than the field holds is refused, as is
// a sign, an exponent, a decimal comma, a thousands separator or anything
// else that is not a plain number. Leading zeros, trailing zeros after the
// point and blanks around the number change nothing and are taken.

#include "engine/annual/loan_terms.hpp"

#include <string_view>

namespace zembranox::records {

// The column of each term in a file of loans, in the order of engine::allTerms.
inline constexpr std::string_view termColumns[] = {"principal", "rate", "months", "yield", "price"};
constexpr std::string_view termColumn(engine::Term term) { return termColumns[static_cast<int>(term)]; }

struct TermReading {
    double value = 0.0;      // as a double; engine::setTerm rounds the singles
    std::string_view error;  // why the text is not a value of the term; empty when it is
    bool ok() const { return error.empty(); }
};

TermReading readTerm(std::string_view text, engine::Term term);

}  // namespace zembranox::records

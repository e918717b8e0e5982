#pragma once
// What each term can hold: the digits the entry field takes before and after
// the point. A value built within them always fits its picture on screen and
// on paper; the ranges an analysis needs are the checks' business.

#include "engine/annual/loan_terms.hpp"

#include <cstddef>

namespace zembranox::engine {

struct TermDigits {
    int beforePoint;
    int afterPoint;  // 0: the term has no point
};

inline constexpr TermDigits termDigitTable[] = {
    {10, 0},  // principal balance, whole dollars
    {2, 3},   // stated rate, percent
    {3, 0},   // remaining life, whole months
    {2, 2},   // required yield, percent
    {10, 2},  // price paid, dollars and cents
};

constexpr TermDigits termDigits(Term term) { return termDigitTable[static_cast<std::size_t>(term)]; }

}  // namespace zembranox::engine

#pragma once
// Where each of the five fields stands on the entry screen and how its editor
// types into it: the one table that the painting and the field editor share.

#include "console/text_console.hpp"
#include "engine/annual/loan_terms.hpp"
#include "engine/annual/term_limits.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace zembranox::entry {

// The screens call a term by the field that holds it.
using EntryField = engine::Term;

// One part of a field, before or after the point: the digits it takes and the
// column of the cursor while they are typed. A field without a fraction has a
// fraction part of no digits.
struct FieldPart {
    int digits = 0;
    int cursorColumn = 0;
};

struct FieldLayout {
    int row;
    std::string_view label;    // from column 1 up to the value
    int originColumn;          // the first column of the value and of the mask
    std::string_view picture;
    std::string_view mask;     // what Del leaves: the separators and the point
    std::string_view trailer;  // the text after the value
    FieldPart integerPart;
    FieldPart fractionPart;
    int fullColumn;    // where the cursor waits once every digit is used
    int fullStopLine;  // the block of the full state ends at this scan line
};

namespace detail {
// The digits of each part are the term's own limits.
constexpr FieldPart integerPart(EntryField field, int cursorColumn) {
    return {engine::termDigits(field).beforePoint, cursorColumn};
}
constexpr FieldPart fractionPart(EntryField field, int cursorColumn) {
    return {engine::termDigits(field).afterPoint, cursorColumn};
}
}  // namespace detail

inline constexpr std::array<FieldLayout, 5> fieldLayouts{{
    {3, " Principal Balance $ ", 22, "#,###,###,###", " ,   ,   ,   ", "",
     detail::integerPart(EntryField::principalBalance, 34), {}, 35, 9},
    {6, " Stated Interest Rate ", 23, "##.###", "  .   ", " %", detail::integerPart(EntryField::statedRate, 24),
     detail::fractionPart(EntryField::statedRate, 28), 29, 12},
    {9, " Remaining Life in Months ", 27, "###", "   ", "  (min. 60, max. 360)",
     detail::integerPart(EntryField::remainingMonths, 29), {}, 30, 12},
    {13, " Required Yield ", 17, "##.##", "  .  ", " %", detail::integerPart(EntryField::requiredYield, 18),
     detail::fractionPart(EntryField::requiredYield, 21), 22, 12},
    {16, " Price Paid $ ", 15, "#,###,###,###.##", " ,   ,   ,   .  ", "", detail::integerPart(EntryField::pricePaid, 27),
     detail::fractionPart(EntryField::pricePaid, 30), 31, 12},
}};

constexpr const FieldLayout& fieldLayout(EntryField field) {
    return fieldLayouts[static_cast<std::size_t>(field)];
}

// Enter's cycle: from the price paid back to the principal balance.
constexpr EntryField nextField(EntryField field) {
    return static_cast<EntryField>((static_cast<std::size_t>(field) + 1) % fieldLayouts.size());
}

// Writes the field's stored value in its picture at its origin, in the colours
// selected.
void showTerm(console::TextConsole& console, const engine::LoanTerms& terms, EntryField field);

}  // namespace zembranox::entry

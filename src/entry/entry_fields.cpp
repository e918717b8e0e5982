#include "entry/entry_fields.hpp"

#include "console/picture_format.hpp"

namespace zembranox::entry {

namespace {
// The value, the mask and the full-state cursor must line up with the label
// and the picture, or a field would spill into its neighbour.
constexpr bool linesUp(const FieldLayout& f) {
    const int lastColumn = f.originColumn + static_cast<int>(f.picture.size()) - 1;
    const int lastPartColumn = f.fractionPart.digits > 0 ? f.fractionPart.cursorColumn : f.integerPart.cursorColumn;
    return static_cast<int>(f.label.size()) + 1 == f.originColumn && f.mask.size() == f.picture.size() &&
           lastPartColumn == lastColumn && f.fullColumn == lastColumn + 1;
}
static_assert(linesUp(fieldLayouts[0]) && linesUp(fieldLayouts[1]) && linesUp(fieldLayouts[2]) &&
              linesUp(fieldLayouts[3]) && linesUp(fieldLayouts[4]));

console::PictureValue storedTerm(const LoanTerms& terms, EntryField field) {
    switch (field) {
    case EntryField::principalBalance: return terms.principalBalance;
    case EntryField::statedRate: return terms.statedRate;
    case EntryField::remainingMonths: return terms.remainingMonths;
    case EntryField::requiredYield: return terms.requiredYield;
    case EntryField::pricePaid: break;
    }
    return terms.pricePaid;
}
}  // namespace

void storeTerm(LoanTerms& terms, EntryField field, double value) {
    switch (field) {
    case EntryField::principalBalance: terms.principalBalance = value; break;
    case EntryField::statedRate: terms.statedRate = static_cast<float>(value); break;
    case EntryField::remainingMonths: terms.remainingMonths = static_cast<float>(value); break;
    case EntryField::requiredYield: terms.requiredYield = static_cast<float>(value); break;
    case EntryField::pricePaid: terms.pricePaid = value; break;
    }
}

void showTerm(console::TextConsole& console, const LoanTerms& terms, EntryField field) {
    const FieldLayout& layout = fieldLayout(field);
    console.locate(layout.row, layout.originColumn);
    console.write(console::formatPicture(layout.picture, {storedTerm(terms, field)}));
}

}  // namespace zembranox::entry

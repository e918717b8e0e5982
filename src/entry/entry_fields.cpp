#include "entry/entry_fields.hpp"

#include "console/picture_format.hpp"

namespace zembranox::entry {

namespace {
constexpr int hashes(std::string_view picture) {
    int count = 0;
    for (char c : picture) count += c == '#';
    return count;
}

// The value, the mask and the full-state cursor must line up with the label
// and the picture, or a field would spill into its neighbour; and the term's
// digits must be the picture's, so every value the editor builds fits it.
constexpr bool linesUp(const FieldLayout& f) {
    const int lastColumn = f.originColumn + static_cast<int>(f.picture.size()) - 1;
    const int lastPartColumn = f.fractionPart.digits > 0 ? f.fractionPart.cursorColumn : f.integerPart.cursorColumn;
    const std::size_t point = f.picture.find('.');
    const std::string_view whole = f.picture.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : f.picture.substr(point);
    return static_cast<int>(f.label.size()) + 1 == f.originColumn && f.mask.size() == f.picture.size() &&
           lastPartColumn == lastColumn && f.fullColumn == lastColumn + 1 &&
           hashes(whole) == f.integerPart.digits && hashes(fraction) == f.fractionPart.digits;
}
static_assert(linesUp(fieldLayouts[0]) && linesUp(fieldLayouts[1]) && linesUp(fieldLayouts[2]) &&
              linesUp(fieldLayouts[3]) && linesUp(fieldLayouts[4]));

console::PictureValue storedTerm(const engine::LoanTerms& terms, EntryField field) {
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

void showTerm(console::TextConsole& console, const engine::LoanTerms& terms, EntryField field) {
    const FieldLayout& layout = fieldLayout(field);
    console.locate(layout.row, layout.originColumn);
    console.write(console::formatPicture(layout.picture, {storedTerm(terms, field)}));
}

}  // namespace zembranox::entry

#pragma once
// A slow, independent writer of one value in one numeric field, for checking
// the picture formatter: the exact decimal expansion of the double by
// big-integer arithmetic, 16 significant digits half up, then the field's
// rounding, fitting and overflow forms worked on scaled integers.

#include <string>

namespace zembranox::fuzz {

struct ReferenceField {
    int integerPositions;
    int decimals;
    bool grouping;
};

std::string referenceFieldText(ReferenceField field, double value, bool single);

}  // namespace zembranox::fuzz

#include "records/fixed_text.hpp"

#include <charconv>
#include <cstdio>

namespace zembranox::records {

std::string fixedText(double value, int decimals) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::string(text, static_cast<std::size_t>(length));
}

double shownValue(double value, int decimals) {
    const std::string text = fixedText(value, decimals);
    double shown = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return shown;
}

}  // namespace zembranox::records

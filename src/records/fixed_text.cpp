#include "records/fixed_text.hpp"

#include <charconv>
#include <cstdio>

namespace zembranox::records {

// Most figures fit the buffer on the stack; a larger one (1e308 has 309
// digits before the point) is written again into a string of its length.
std::string fixedText(double value, int decimals) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (length < static_cast<int>(sizeof text)) return std::string(text, static_cast<std::size_t>(length));
    std::string whole(static_cast<std::size_t>(length), '\0');
    std::snprintf(whole.data(), whole.size() + 1, "%.*f", decimals, value);
    return whole;
}

double shownValue(double value, int decimals) {
    const std::string text = fixedText(value, decimals);
    double shown = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return shown;
}

}  // namespace zembranox::records

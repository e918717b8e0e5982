#include "dollars_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace zembranox::engine {

std::string dollarsText(double amount) {
    char digits[64];
    const bool cents = std::round(amount * 100.0) != std::round(amount) * 100.0;
    const int length = std::snprintf(digits, sizeof digits, cents ? "%.2f" : "%.0f", std::abs(amount));
    const std::string_view written(digits, static_cast<std::size_t>(length));
    const std::size_t point = std::min(written.find('.'), written.size());
    std::string text = amount < 0.0 ? "-" : "";
    for (std::size_t i = 0; i < point; ++i) {
        if (i > 0 && (point - i) % 3 == 0) text += ',';
        text += written[i];
    }
    text += written.substr(point);
    return text;
}

std::string percentText(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", percent);
    return text;
}

}  // namespace zembranox::engine

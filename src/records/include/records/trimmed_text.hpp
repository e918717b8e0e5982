#pragma once
// A cell or a name without the blanks around it, as every reader of the
// tools' files and fields takes it.

#include <cctype>
#include <string_view>

namespace zembranox::records {

inline std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace zembranox::records

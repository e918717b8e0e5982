#include "engine/conventions/date_text.hpp"

#include "engine/text/plain_text.hpp"

#include <charconv>

namespace zembranox::engine {

namespace {
bool digits(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && text.front() != '-' && text.front() != '+';
}
}  // namespace

TextReading<Date> readDate(std::string_view text) {
    text = trimmed(text);
    Date d;
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' && digits(text.substr(0, 4), d.year) &&
                        digits(text.substr(5, 2), d.month) && digits(text.substr(8, 2), d.day);
    if (!shaped || !isValidDate(d)) return {{}, "must be a date written YYYY-MM-DD"};
    return {d, {}};
}

}  // namespace zembranox::engine

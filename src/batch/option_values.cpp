#include "batch/option_values.hpp"

#include <charconv>

namespace zembranox::batch {

std::optional<std::size_t> readByteCount(std::string_view text, std::size_t least, std::size_t most) {
    std::size_t scale = 1;
    if (!text.empty()) {
        const std::string_view units = "KMG";
        if (const std::size_t unit = units.find(text.back()); unit != std::string_view::npos) {
            scale = std::size_t{1} << (10 * (unit + 1));
            text.remove_suffix(1);
        }
    }
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || count > most / scale) {
        return std::nullopt;
    }
    count *= scale;
    if (count < least) return std::nullopt;
    return count;
}

std::string rowBytesError(std::string_view value) {
    return "--max-row-bytes takes a number of bytes from 1K to 1G (K, M and G count 1024s), not '" +
           std::string(value) + "'";
}

std::optional<int> readJobs(std::string_view text) {
    int jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > mostJobs) return std::nullopt;
    return jobs;
}

std::string jobsError(std::string_view value) {
    return "--jobs takes a whole number from 1 to " + std::to_string(mostJobs) + ", not '" + std::string(value) + "'";
}

OptionRow monthsOption(int& months) {
    return {"months", 'm', true, [&months](std::string_view value) {
                const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), months);
                if (problem == std::errc{} && end == value.data() + value.size() && months >= 1) return std::string();
                return "--months takes a whole number of months, 1 or more, not '" + std::string(value) + "'";
            }};
}

}  // namespace zembranox::batch

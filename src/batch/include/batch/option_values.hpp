#pragma once
// Values of the options every command takes: --jobs, a whole number of
// threads, and --max-row-bytes, a number of bytes, whole, with K, M or G
// after it for 1024, 1024² or 1024³ of them ("1048576", "64K", "1M").

#include "batch/command_line.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zembranox::batch {

// The limits --max-row-bytes takes.
inline constexpr std::size_t fewestRowBytes = 1024, mostRowBytes = std::size_t{1} << 30;

// Empty when the text is no count, or one outside `least` to `most`.
std::optional<std::size_t> readByteCount(std::string_view text, std::size_t least, std::size_t most);

// The option's complaint about `value`.
std::string rowBytesError(std::string_view value);

inline constexpr int mostJobs = 1024;

// Empty when the text is not a whole number from 1 to mostJobs.
std::optional<int> readJobs(std::string_view text);
std::string jobsError(std::string_view value);

// -m, --months N: the months between two factors, 1 or more, into `months`.
OptionRow monthsOption(int& months);

}  // namespace zembranox::batch

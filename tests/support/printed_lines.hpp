#pragma once
// Printer bytes as the lines that were sent: split at each CR LF.

#include <string>
#include <vector>

namespace zembranox::testing {

inline std::vector<std::string> printedLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
}

}  // namespace zembranox::testing

#pragma once
// What the tool wrote, taken apart for the tests: its lines, and its CSV
// records read back by the tool's own reader.

#include "batch/byte_stream.hpp"
#include "batch/csv_reader.hpp"

#include <string>
#include <vector>

namespace zembranox::batch::testing {

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        all.push_back(text.substr(start, end - start));
    }
    return all;
}

inline std::vector<std::vector<std::string>> csvRecords(const std::string& text) {
    MemorySource source(text);
    CsvReader reader(source);
    std::vector<std::vector<std::string>> all;
    for (CsvRecord record; reader.next(record);) all.push_back(record.fields());
    return all;
}

}  // namespace zembranox::batch::testing

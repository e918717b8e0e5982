#include "batch/csv_fields.hpp"

#include <algorithm>

namespace zembranox::batch {

namespace {
bool needsQuotes(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }
}  // namespace

void appendCsvField(std::string& out, std::string_view field) {
    if (std::none_of(field.begin(), field.end(), needsQuotes)) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace zembranox::batch

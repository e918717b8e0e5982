#include "batch/column_map.hpp"

#include "engine/text/plain_text.hpp"


namespace zembranox::batch {

using engine::trimmed;

bool sameColumnName(std::string_view a, std::string_view b) { return engine::sameLetters(trimmed(a), trimmed(b)); }

std::optional<std::string_view> ColumnMap::nameFor(std::string_view fileName) const {
    for (const auto& [name, file] : renames) {
        if (sameColumnName(file, fileName)) return name;
    }
    return std::nullopt;
}

namespace {
// Why the pairs read so far cannot take `name` and `file` too; empty when they can.
std::string repeated(const ColumnMap& map, std::string_view name, std::string_view file) {
    for (const auto& [mapped, from] : map.renames) {
        if (sameColumnName(mapped, name)) return "--columns gives the column " + std::string(name) + " twice";
        if (sameColumnName(from, file)) return "--columns reads the file's '" + std::string(file) + "' twice";
    }
    return {};
}
}  // namespace

ColumnMap readColumnMap(std::string_view text) {
    ColumnMap map;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        const std::string_view name = trimmed(pair.substr(0, equals));
        const std::string_view file =
            equals == std::string_view::npos ? std::string_view{} : trimmed(pair.substr(equals + 1));
        if (name.empty() || file.empty()) {
            map.error = "--columns takes NAME=COLUMN pairs separated by commas, not '" + std::string(pair) + "'";
            return map;
        }
        map.error = repeated(map, name, file);
        if (!map.error.empty()) return map;
        map.renames.emplace_back(name, file);
    }
    if (map.renames.empty()) map.error = "--columns needs at least one NAME=COLUMN pair";
    return map;
}

Delimiter readDelimiter(std::string_view text) {
    if (text == "tab" || text == "\\t") return {'\t', {}};
    if (text.size() != 1 || text == "\"" || text == "\n" || text == "\r") {
        return {',', "--delimiter takes one character (or 'tab'), not '" + std::string(text) + "'"};
    }
    return {text.front(), {}};
}

}  // namespace zembranox::batch

#include "batch/column_map.hpp"

#include "engine/text/plain_text.hpp"


namespace zembranox::batch {

using engine::trimmed;

bool sameColumnName(std::string_view a, std::string_view b) { return engine::sameLetters(trimmed(a), trimmed(b)); }

ColumnMap readColumnMap(std::string_view text) {
    ColumnMap map;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos || trimmed(pair.substr(0, equals)).empty() ||
            trimmed(pair.substr(equals + 1)).empty()) {
            map.error = "--columns takes NAME=COLUMN pairs separated by commas, not '" + std::string(pair) + "'";
            return map;
        }
        map.renames.emplace_back(trimmed(pair.substr(0, equals)), trimmed(pair.substr(equals + 1)));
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

ColumnPlaces findColumns(std::span<const std::string> header, std::span<const WantedColumn> wanted,
                         const ColumnMap& map) {
    ColumnPlaces places;
    for (const auto& rename : map.renames) {
        const std::string& name = rename.first;
        const bool known = std::any_of(wanted.begin(), wanted.end(),
                                       [&](const WantedColumn& column) { return sameColumnName(column.name, name); });
        if (!known) {
            places.error = "--columns names '" + name + "', which this command does not read";
            return places;
        }
    }
    for (const WantedColumn& column : wanted) {
        std::string_view fileName = column.name;
        for (const auto& [name, file] : map.renames) {
            if (sameColumnName(name, column.name)) fileName = file;
        }
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (!sameColumnName(header[i], fileName)) continue;
            if (found) {
                places.error = "the header names the column '" + std::string(fileName) + "' twice";
                return places;
            }
            found = i;
        }
        if (!found && column.required) {
            places.error = "the header has no column '" + std::string(fileName) + "'";
            if (fileName != column.name) places.error += " (for " + std::string(column.name) + ")";
            return places;
        }
        places.index.push_back(found);
    }
    return places;
}

}  // namespace zembranox::batch

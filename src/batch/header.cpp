#include "batch/header.hpp"

#include "records/utf8_text.hpp"

#include <algorithm>

namespace zembranox::batch {

namespace {
// A name as a message shows it: the file's names may hold control bytes.
std::string quoted(std::string_view name) { return "\"" + records::shownOnTerminal(name) + "\""; }

// A file saved as UTF-16 reads as names full of NUL bytes: say what it is,
// rather than that the columns are missing.
std::string encodingProblem(const std::vector<std::string>& names) {
    const std::string_view first = names.empty() ? std::string_view() : names.front();
    if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF")) {
        return "the input is UTF-16 text, and the tool reads UTF-8 (iconv -f UTF-16 -t UTF-8 converts it)";
    }
    for (const std::string& name : names) {
        if (name.find('\0') != std::string::npos) {
            return "the header holds NUL bytes: the input is not UTF-8 text (UTF-16 or UTF-32 without a "
                   "byte-order mark?)";
        }
    }
    return {};
}

std::string mapProblem(const std::vector<std::string>& names, std::span<const ColumnSpec> columns,
                       const ColumnMap& map) {
    for (const auto& rename : map.renames) {
        const std::string& name = rename.first;
        const std::string& file = rename.second;
        const auto known = [&](const ColumnSpec& column) { return sameColumnName(column.name, name); };
        if (std::none_of(columns.begin(), columns.end(), known)) {
            return "--columns names '" + name + "', which this command does not read";
        }
        const auto named = [&](const std::string& column) { return sameColumnName(column, file); };
        if (std::none_of(names.begin(), names.end(), named)) {
            return "the header has no column '" + file + "' (for " + name + ")";
        }
    }
    return {};
}

// Each of the file's columns under the name the command reads it by.
std::vector<std::string_view> readNames(const std::vector<std::string>& names, const ColumnMap& map) {
    std::vector<std::string_view> read;
    for (const std::string& name : names) read.push_back(map.nameFor(name).value_or(name));
    return read;
}

// Where `column` stands among the read names; an error when twice.
std::optional<std::size_t> placeOf(const std::vector<std::string_view>& read, const std::vector<std::string>& names,
                                   std::string_view column, std::string& error) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!sameColumnName(read[i], column)) continue;
        if (!found) {
            found = i;
            continue;
        }
        error = "the header names the column " + quoted(column) + " twice";
        if (names[i] != read[i] || names[*found] != read[*found]) {
            error += " once --columns is applied (" + quoted(names[*found]) + " and " + quoted(names[i]) + ")";
        }
        return found;
    }
    return found;
}

std::string lacking(const std::vector<std::string_view>& missing) {
    std::string error = missing.size() > 1 ? "the header lacks the columns" : "the header lacks the column";
    for (std::size_t i = 0; i < missing.size(); ++i) error += (i == 0 ? " " : ", ") + quoted(missing[i]);
    return error;
}

std::string noneOf(std::span<const ColumnSpec> columns) {
    std::string error = "the header has none of the columns this command reads:";
    for (std::size_t i = 0; i < columns.size(); ++i) error += (i == 0 ? " " : ", ") + std::string(columns[i].name);
    return error;
}

// The required columns first, so a header lacking some says so before it
// says anything of the optional ones.
std::string findColumns(Header& header, std::span<const ColumnSpec> columns, const ColumnMap& map) {
    const std::vector<std::string_view> read = readNames(header.names, map);
    header.place.assign(columns.size(), std::nullopt);
    std::vector<std::string_view> missing;
    std::string error;
    for (const bool required : {true, false}) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].required != required) continue;
            header.place[c] = placeOf(read, header.names, columns[c].name, error);
            if (!error.empty()) return error;
            if (required && !header.place[c]) missing.push_back(columns[c].name);
        }
        if (!missing.empty()) return lacking(missing);
    }
    const bool any =
        std::any_of(header.place.begin(), header.place.end(), [](const auto& place) { return place.has_value(); });
    return any || columns.empty() ? std::string() : noneOf(columns);
}
}  // namespace

bool Header::isRead(std::size_t index) const { return std::find(place.begin(), place.end(), index) != place.end(); }

HeaderReading readHeader(const CsvRecord& record, std::span<const ColumnSpec> columns, const ColumnMap& map) {
    HeaderReading reading;
    if (!record.error.empty()) {
        reading.error = "line " + std::to_string(record.line) + ": " + record.error;
        return reading;
    }
    reading.header.names = record.fields();
    reading.error = encodingProblem(reading.header.names);
    if (reading.error.empty()) reading.error = mapProblem(reading.header.names, columns, map);
    if (reading.error.empty()) reading.error = findColumns(reading.header, columns, map);
    return reading;
}

}  // namespace zembranox::batch

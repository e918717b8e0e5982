#include "batch/header.hpp"

#include "records/desk_columns.hpp"
#include "records/term_text.hpp"
#include "engine/text/plain_text.hpp"

#include <algorithm>
#include <optional>

namespace zembranox::batch {

namespace {
std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Where the column called `name` stands, or why it cannot be told.
std::optional<std::size_t> columnOf(const std::vector<std::string>& names, std::string_view name,
                                    std::string& error) {
    const auto named = [name](const std::string& column) { return engine::sameLetters(engine::trimmed(column), name); };
    const auto first = std::find_if(names.begin(), names.end(), named);
    if (first == names.end()) return std::nullopt;
    if (std::find_if(first + 1, names.end(), named) != names.end()) {
        error = "the header names the column " + quoted(name) + " twice";
    }
    return static_cast<std::size_t>(first - names.begin());
}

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
}  // namespace

bool Header::isRead(std::size_t index) const {
    return std::find(termColumn.begin(), termColumn.end(), index) != termColumn.end() ||
           std::find(deskInputColumn.begin(), deskInputColumn.end(), index) != deskInputColumn.end();
}

HeaderReading readHeader(const CsvRecord& record, std::span<const std::string_view> written, bool deskInputs) {
    HeaderReading reading;
    if (!record.error.empty()) {
        reading.error = "line " + std::to_string(record.line) + ": " + record.error;
        return reading;
    }
    reading.error = encodingProblem(record.fields);
    if (!reading.error.empty()) return reading;
    reading.header.names = record.fields;

    std::vector<std::string> missing;
    for (engine::Term term : engine::allTerms) {
        const std::string_view name = records::termColumn(term);
        const std::optional<std::size_t> column = columnOf(record.fields, name, reading.error);
        if (!reading.error.empty()) return reading;
        if (column) {
            reading.header.termColumn[static_cast<std::size_t>(term)] = *column;
        } else {
            missing.push_back(quoted(name));
        }
    }
    if (!missing.empty()) {
        reading.error = "the header lacks the column";
        if (missing.size() > 1) reading.error += "s";
        for (std::size_t i = 0; i < missing.size(); ++i) reading.error += (i == 0 ? " " : ", ") + missing[i];
        return reading;
    }
    if (deskInputs) {
        for (records::DeskInput input : {records::DeskInput::netRate, records::DeskInput::age}) {
            reading.header.deskInputColumn[static_cast<std::size_t>(input)] =
                columnOf(record.fields, records::deskInputColumn(input), reading.error);
            if (!reading.error.empty()) return reading;
        }
    }
    for (std::string_view name : written) {
        std::string unused;
        if (columnOf(record.fields, name, unused)) {
            reading.error = "the column " + quoted(name) + " is one this tool writes; rename it in the input";
            return reading;
        }
    }
    return reading;
}

}  // namespace zembranox::batch

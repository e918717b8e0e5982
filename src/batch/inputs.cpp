#include "batch/inputs.hpp"

#include "records/desk_columns.hpp"
#include "records/term_text.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zembranox::batch {

Inputs::Inputs(const std::vector<std::string>& names, std::size_t longestRecord, char delimiter)
    : longestRecord_(longestRecord) {
    if (names.empty()) add(STDIN_FILENO, "standard input", delimiter);
    for (const std::string& name : names) {
        if (name == "-") {
            add(STDIN_FILENO, "standard input", delimiter);
            continue;
        }
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw StreamError(name + ": cannot open: " + std::strerror(errno));
        add(fd, name, delimiter);
    }
}

Inputs::~Inputs() {
    for (const auto& source : sources_) {
        if (source.fd != STDIN_FILENO) ::close(source.fd);
    }
}

namespace {

bool isToolColumn(std::string_view name) {
    for (engine::Term term : engine::allTerms) {
        if (sameColumnName(name, records::termColumn(term))) return true;
    }
    for (records::DeskInput input : {records::DeskInput::netRate, records::DeskInput::age}) {
        if (sameColumnName(name, records::deskInputColumn(input))) return true;
    }
    return false;
}

// The header with each mapped column of the file under the tool's name; empty when it cannot be.
std::string renamedColumns(CsvRecord& header, const ColumnMap& columns) {
    for (const auto& rename : columns.renames) {
        const std::string& name = rename.first;
        const std::string& file = rename.second;
        if (!isToolColumn(name)) return "--columns names '" + name + "', which is none of the tool's columns";
        const auto found = std::find_if(header.fields.begin(), header.fields.end(),
                                        [&](const std::string& field) { return sameColumnName(field, file); });
        if (found == header.fields.end()) return "the header has no column '" + file + "' (for " + name + ")";
        *found = name;
    }
    return {};
}

}  // namespace

Header Inputs::readHeaders(std::span<const std::string_view> written, bool deskInputs, const ColumnMap& columns) {
    Header first;
    for (std::size_t i = 0; i < readers_.size(); ++i) {
        CsvRecord record;
        if (!readers_[i]->next(record)) throw StreamError(readers_[i]->name() + ": no header row");
        const std::vector<std::string> fileNames = record.fields;
        if (const std::string problem = renamedColumns(record, columns); !problem.empty())
            throw StreamError(readers_[i]->name() + ": " + problem);
        HeaderReading reading = readHeader(record, written, deskInputs);
        if (!reading.error.empty()) throw StreamError(readers_[i]->name() + ": " + reading.error);
        reading.header.names = fileNames;
        if (i == 0) {
            first = std::move(reading.header);
        } else if (reading.header.names != first.names) {
            throw StreamError(readers_[i]->name() + ": its header differs from that of " + readers_[0]->name());
        }
    }
    return first;
}

std::uint64_t Inputs::totalBytes() const {
    std::uint64_t total = 0;
    for (const auto& source : sources_) {
        struct stat status {};
        if (::fstat(source.fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
        total += static_cast<std::uint64_t>(status.st_size);
    }
    return total;
}

std::vector<CsvReader*> Inputs::readers() const {
    std::vector<CsvReader*> all;
    for (const auto& reader : readers_) all.push_back(reader.get());
    return all;
}

void Inputs::add(int fd, std::string name, char delimiter) {
    sources_.push_back({fd, std::make_unique<FdSource>(fd, std::move(name))});
    readers_.push_back(std::make_unique<CsvReader>(*sources_.back().bytes, longestRecord_, delimiter));
}

}  // namespace zembranox::batch

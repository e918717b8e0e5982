#include "batch/inputs.hpp"

#include "records/utf8_text.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zembranox::batch {

Inputs::Inputs(const std::vector<std::string>& names, const ReaderSettings& settings) {
    const std::vector<std::string> all = names.empty() ? std::vector<std::string>{"-"} : names;
    for (const std::string& name : all) {
        if (name == "-") {
            opened_.push_back(STDIN_FILENO);
            add(std::make_unique<FdSource>(STDIN_FILENO, "standard input"), settings);
            continue;
        }
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw StreamError(records::shownOnTerminal(name) + ": cannot open: " + std::strerror(errno));
        opened_.push_back(fd);
        add(std::make_unique<FdSource>(fd, records::shownOnTerminal(name)), settings);
    }
}

Inputs::Inputs(std::vector<std::unique_ptr<ByteSource>> sources, const ReaderSettings& settings) : allFiles_(false) {
    for (auto& source : sources) add(std::move(source), settings);
}

Inputs::~Inputs() {
    for (const int fd : opened_) {
        if (fd != STDIN_FILENO) ::close(fd);
    }
}

void Inputs::add(std::unique_ptr<ByteSource> source, const ReaderSettings& settings) {
    sources_.push_back(std::move(source));
    readers_.push_back(std::make_unique<CsvReader>(*sources_.back(), settings.longestRecord, settings.delimiter));
    readerList_.push_back(readers_.back().get());
}

Header Inputs::readHeaders(std::span<const ColumnSpec> columns, const ColumnMap& map) {
    Header first;
    for (std::size_t i = 0; i < readers_.size(); ++i) {
        CsvReader& reader = *readers_[i];
        CsvRecord record;
        if (!reader.next(record)) throw StreamError(reader.name() + ": no header row");
        HeaderReading reading = readHeader(record, columns, map);
        if (!reading.error.empty()) throw StreamError(reader.name() + ": " + reading.error);
        if (i == 0) {
            first = std::move(reading.header);
        } else if (reading.header.names != first.names) {
            throw StreamError(reader.name() + ": its header differs from that of " + readers_[0]->name());
        }
    }
    return first;
}

std::uint64_t Inputs::totalBytes() const {
    std::uint64_t total = 0;
    for (const int fd : opened_) {
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
        total += static_cast<std::uint64_t>(status.st_size);
    }
    return allFiles_ ? total : 0;
}

}  // namespace zembranox::batch

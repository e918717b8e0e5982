#include "batch/command.hpp"

namespace zembranox::batch {

void RowResult::say(const InputRow& row, std::string_view what) {
    messages += row.input + ": line " + std::to_string(row.record.line) + ": ";
    messages += what;
    messages += '\n';
}

void RowResult::clear() {
    text.clear();
    messages.clear();
    failed = false;
}

std::string unreadable(const CsvRecord& record, const Header& header) {
    if (!record.error.empty()) return record.error;
    if (record.size() == header.names.size()) return {};
    return "expected " + std::to_string(header.names.size()) + " fields, found " + std::to_string(record.size());
}

}  // namespace zembranox::batch

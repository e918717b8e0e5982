#include "batch/common_options.hpp"

#include "batch/option_values.hpp"

namespace zembranox::batch {

namespace {
std::string flag(bool& value) {
    value = true;
    return {};
}
}  // namespace

std::vector<OptionRow> commonOptionRows(CommonOptions& options) {
    return {
        {"output", 'o', true,
         [&options](std::string_view value) {
             if (value.empty()) return std::string("--output needs a file name");
             options.output = std::string(value);
             return std::string();
         }},
        {"columns", 'c', true,
         [&options](std::string_view value) {
             options.columns = readColumnMap(value);
             return options.columns.error;
         }},
        {"delimiter", 'd', true,
         [&options](std::string_view value) {
             const Delimiter delimiter = readDelimiter(value);
             options.reader.delimiter = delimiter.value;
             return delimiter.error;
         }},
        {"jobs", 'j', true,
         [&options](std::string_view value) {
             const std::optional<int> jobs = readJobs(value);
             if (!jobs) return jobsError(value);
             options.jobs = *jobs;
             return std::string();
         }},
        {"max-row-bytes", 0, true,
         [&options](std::string_view value) {
             const std::optional<std::size_t> bytes = readByteCount(value, fewestRowBytes, mostRowBytes);
             if (!bytes) return rowBytesError(value);
             options.reader.longestRecord = *bytes;
             return std::string();
         }},
        {"help", 'h', false, [&options](std::string_view) { return flag(options.help); }},
        {"version", 0, false, [&options](std::string_view) { return flag(options.version); }},
    };
}

}  // namespace zembranox::batch

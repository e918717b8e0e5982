#pragma once
// The options every command takes, each meaning the same everywhere: where
// the rows go (-o), how the inputs are read (-c, -d, --max-row-bytes), on how
// many threads (-j), and --help and --version. A command adds its own rows
// to these.

#include "batch/column_map.hpp"
#include "batch/command_line.hpp"
#include "batch/inputs.hpp"

#include <optional>
#include <string>
#include <vector>

namespace zembranox::batch {

struct CommonOptions {
    std::vector<std::string> inputs;    // "-" for standard input; none: standard input
    std::optional<std::string> output;  // none: standard output, as "-" is
    int jobs = 0;                       // 0: one thread per core the process may run on
    ReaderSettings reader;              // --max-row-bytes and --delimiter
    ColumnMap columns;                  // the command's names read from the file's own columns
    bool help = false;
    bool version = false;
};

std::vector<OptionRow> commonOptionRows(CommonOptions& options);

}  // namespace zembranox::batch

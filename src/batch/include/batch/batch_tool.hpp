#pragma once
// zembranox-batch from its command line to its exit status: 0 when every row
// gave its figures, 1 when some did not (each said on standard error), 2 for
// a usage error, a file that cannot be read or written, or a header that
// cannot serve.

#include "batch/command.hpp"
#include "batch/common_options.hpp"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace zembranox::batch {

int runBatchTool(std::span<const std::string_view> arguments);

// The command a command line names, with its options read: what the tool
// runs, and what the benchmarks run on rows in memory.
struct CommandMade {
    std::string program;  // "zembranox-batch price", for messages
    std::string page;     // its manual page, for --help
    CommonOptions options;
    std::unique_ptr<Command> command;  // none when `error` says why, or for --help and --version
    std::string error;                 // a usage error; empty when the line was understood
};

CommandMade makeCommand(std::span<const std::string_view> arguments);

}  // namespace zembranox::batch

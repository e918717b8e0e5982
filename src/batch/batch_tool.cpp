#include "batch/batch_tool.hpp"

#include "batch/command_table.hpp"
#include "batch/help.hpp"
#include "batch/inputs.hpp"
#include "batch/output_file.hpp"
#include "batch/progress.hpp"
#include "batch/row_pipeline.hpp"
#include "batch/usable_cores.hpp"
#include "version/version.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace zembranox::batch {

namespace {
constexpr int allComputed = 0, someFailed = 1, failed = 2;

// "zembranox-batch --desk table": the word meant as a command, not a file.
std::string misplacedCommand(const CommonOptions& options) {
    for (const std::string& input : options.inputs) {
        const CommandKind* kind = commandNamed(input);
        if (kind == nullptr || kind->word.empty() || ::access(input.c_str(), F_OK) == 0) continue;
        return "'" + std::string(kind->word) + "' is a command, and a command comes first: " + programName(*kind) +
               " [OPTIONS] [FILE...]";
    }
    return {};
}

// The inputs' header is read, and taken by the command, before the output is
// made: a run refused for its inputs leaves an --output file as it was.
int run(Command& command, const CommonOptions& options) {
    std::optional<Inputs> inputs;
    Header header;
    if (command.readsInput()) {
        inputs.emplace(options.inputs, options.reader);
        header = inputs->readHeaders(command.columns(), options.columns);
    }
    if (const std::string problem = command.takeHeader(header); !problem.empty()) {
        throw StreamError((inputs ? inputs->readers().front()->name() + ": " : std::string()) + problem);
    }
    std::optional<OutputFile> file;
    if (options.output && *options.output != "-") file.emplace(*options.output);
    FdSink out(file ? file->fd() : STDOUT_FILENO, file ? file->path() : "standard output");
    RunCounts counts;
    {
        Progress progress(stderr, ::isatty(STDERR_FILENO) == 1, inputs ? inputs->totalBytes() : 0);
        const RunSettings settings{.jobs = options.jobs > 0 ? options.jobs : usableCores()};
        counts = runPipeline(command, inputs ? inputs->readers() : std::span<CsvReader* const>(), out, progress,
                             settings);
    }
    if (file) file->commit();
    return counts.failed > 0 ? someFailed : allComputed;
}
}  // namespace

CommandMade makeCommand(std::span<const std::string_view> arguments) {
    const CommandKind* kind = arguments.empty() ? nullptr : commandNamed(arguments.front());
    if (kind != nullptr) {
        arguments = arguments.subspan(1);
    } else {
        kind = commandNamed("");
    }
    CommandMade made{programName(*kind), pageName(*kind), {}, nullptr, {}};
    const std::unique_ptr<CommandSetup> setup = kind->setup(kind->word);
    std::vector<OptionRow> rows = commonOptionRows(made.options);
    for (OptionRow& row : setup->options()) rows.push_back(std::move(row));
    made.error = readCommandLine(arguments, rows, made.options.inputs);
    if (made.options.help || made.options.version) return made;
    if (made.error.empty()) made.error = setup->check(made.options);
    if (made.error.empty()) made.error = misplacedCommand(made.options);
    if (made.error.empty()) made.command = setup->make(made.options);
    return made;
}

int runBatchTool(std::span<const std::string_view> arguments) {
    const CommandMade made = makeCommand(arguments);
    const char* program = made.program.c_str();
    if (!made.error.empty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", program, made.error.c_str(), program);
        return failed;
    }
    if (made.options.help) return printText(helpOf(made.page), made.program);
    if (made.options.version) return printText("zembranox-batch " + std::string(version::release) + "\n", made.program);
    try {
        return run(*made.command, made.options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", program, failure.what());
        return failed;
    }
}

}  // namespace zembranox::batch

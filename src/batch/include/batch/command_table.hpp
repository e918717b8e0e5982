#pragma once
// Every command of zembranox-batch, by the word that names it, and how each
// is made from its command line. A command is its Command (the columns it
// reads, its computation, its figures) and its CommandSetup (its own
// options, if any, and the Command they make); adding one is a row in the
// table (command_table.cpp) and a manual page, man/zembranox-batch-WORD.1.scd,
// whose OPTIONS its --help is written from.

#include "batch/command.hpp"
#include "batch/command_line.hpp"
#include "batch/common_options.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zembranox::batch {

class CommandSetup {
public:
    virtual ~CommandSetup() = default;
    // The command's own options, bound to its settings; the common ones come before them.
    virtual std::vector<OptionRow> options() { return {}; }
    // What the options mean together, once all are read: a usage error, or nothing.
    virtual std::string check(const CommonOptions&) { return {}; }
    virtual std::unique_ptr<Command> make(const CommonOptions& options) = 0;
};

struct CommandKind {
    std::string_view word;  // on the command line; empty for the loans' own command
    std::unique_ptr<CommandSetup> (*setup)(std::string_view word);
};

// The command `word` names, an underscore standing for a hyphen as Python
// spells them (historical_speed); null when it names none.
const CommandKind* commandNamed(std::string_view word);
// "zembranox-batch", "zembranox-batch price": how messages name it.
std::string programName(const CommandKind& kind);
// Its manual page: "zembranox-batch", "zembranox-batch-price".
std::string pageName(const CommandKind& kind);

}  // namespace zembranox::batch

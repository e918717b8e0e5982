#pragma once
// A command line read against a table of options, one row per option with
// what it does: --name, --name=value, --name value, -x, -xVALUE, -x VALUE;
// "-" and anything not starting with "-" are inputs, and "--" ends the
// options.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zembranox::batch {

struct OptionRow {
    std::string_view longName;
    char shortName;  // 0: none
    bool takesValue;
    // Takes the option's value; returns a usage error or nothing.
    std::function<std::string(std::string_view value)> apply;
};

// `arguments` after the program's name and the command's; the inputs named
// are added to `inputs`. Returns a usage error, or nothing.
std::string readCommandLine(std::span<const std::string_view> arguments, std::span<const OptionRow> rows,
                            std::vector<std::string>& inputs);

}  // namespace zembranox::batch

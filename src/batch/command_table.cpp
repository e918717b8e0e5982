#include "batch/command_table.hpp"

#include "batch/commands.hpp"

#include <algorithm>

namespace zembranox::batch {

namespace {
constexpr CommandKind kinds[] = {
    {"", loanCommandSetup},
    {"table", tableCommandSetup},
    {"price", poolPricingSetup},
    {"flows", poolPricingSetup},
    {"implied", poolPricingSetup},
    {"total-return", poolPricingSetup},
    {"spread", spreadSetup},
    {"historical-speed", historicalSpeedSetup},
    {"period-speed", periodSpeedSetup},
    {"default-flows", defaultFlowsSetup},
    {"oas", oasSetup},
    {"deal", dealSetup},
};
}  // namespace

const CommandKind* commandNamed(std::string_view word) {
    for (const CommandKind& kind : kinds) {
        const bool same = word.size() == kind.word.size() &&
                          std::equal(word.begin(), word.end(), kind.word.begin(),
                                     [](char a, char b) { return a == b || (a == '_' && b == '-'); });
        if (same) return &kind;
    }
    return nullptr;
}

std::string programName(const CommandKind& kind) {
    return kind.word.empty() ? "zembranox-batch" : "zembranox-batch " + std::string(kind.word);
}

std::string pageName(const CommandKind& kind) {
    return kind.word.empty() ? "zembranox-batch" : "zembranox-batch-" + std::string(kind.word);
}

}  // namespace zembranox::batch

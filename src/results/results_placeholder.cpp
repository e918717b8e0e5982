#include "results/continue_prompt.hpp"
#include "results/print_report.hpp"
#include "results/results_screen.hpp"

namespace zembranox::results {

// Placeholders until the results screens land.
shell::Transfer showResults(shell::Program&) { return {shell::Screen::continuePrompt}; }
shell::Transfer printReport(shell::Program&) { return {shell::Screen::continuePrompt}; }
shell::Transfer showContinuePrompt(shell::Program& program) {
    while (program.console.waitKey() != console::keys::end) {
    }
    return {shell::Screen::recycle};
}

}  // namespace zembranox::results

#include "results/continue_prompt.hpp"

#include "shell/status_line.hpp"

#include <string_view>

namespace zembranox::results {

namespace {
constexpr std::string_view continuePromptLine =
    "                                <End> = Recycle           <F10> = Continue      ";
}  // namespace

// The screen above row 24 stays as it is: the results, or a limit box.
shell::Transfer showContinuePrompt(shell::Program& program) {
    shell::showStatusLine(program, continuePromptLine, shell::CursorSetting::hidden);
    for (;;) {
        program.lastKey = program.console.waitKey();
        if (program.lastKey == console::keys::f10) {
            // The terms stay for another analysis; the schedule does not.
            program.schedule.clear();
            return {shell::Screen::entryScreen};
        }
        if (program.lastKey == console::keys::end) return {shell::Screen::recycle};
    }
}

}  // namespace zembranox::results

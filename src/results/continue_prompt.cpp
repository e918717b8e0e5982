#include "results/continue_prompt.hpp"

#include "kit/key_bindings.hpp"
#include "kit/status_line.hpp"

namespace zembranox::results {

// The screen above row 24 stays as it is: the results, or a limit box.
kit::Transfer showContinuePrompt(kit::Program& program) {
    kit::showStatusLine(program, kit::continueKeys.helpLine, kit::CursorSetting::hidden);
    for (;;) {
        program.lastKey = program.console.waitKey();
        if (program.lastKey == kit::continueKeys.continueWithTerms) {
            // The terms stay for another analysis; the schedule does not.
            program.schedule.clear();
            return {kit::Screen::entryScreen};
        }
        if (program.lastKey == kit::continueKeys.recycle) return {kit::Screen::recycle};
    }
}

}  // namespace zembranox::results

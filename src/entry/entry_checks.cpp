#include "entry/entry_checks.hpp"

#include "engine/term_checks.hpp"
#include "kit/colours.hpp"
#include "kit/key_bindings.hpp"
#include "kit/status_line.hpp"

#include <string_view>

namespace zembranox::entry {

namespace {
using kit::Program;
using kit::Screen;
using kit::Transfer;

// The key that dismisses the message does nothing else.
void explain(Program& program, std::string_view message) {
    kit::showStatusLine(program, message, kit::CursorSetting::hidden);
    program.lastKey = program.console.waitKey();
    kit::showStatusLine(program, kit::entryKeys.helpLine, kit::CursorSetting::visible);
    kit::selectColours(program, kit::ColourRole::editing);
}
}  // namespace

Transfer checkEntries(Program& program) {
    const engine::TermVerdict verdict = engine::checkTerms(program.terms);
    if (verdict.passed()) return {Screen::startAnalysis};
    program.console.beep();
    if (!verdict.message.empty()) explain(program, verdict.message);
    return {Screen::editFrom, verdict.field};
}

}  // namespace zembranox::entry

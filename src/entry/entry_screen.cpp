#include "entry/entry_screen.hpp"

#include "shell/colours.hpp"
#include "shell/status_line.hpp"

namespace zembranox::entry {

// Placeholder until the entry screen lands: the help line and End.
shell::Transfer showEntryScreen(shell::Program& program) {
    shell::selectColours(program, shell::ColourRole::normal);
    program.console.clearScreen();
    return editFrom(program, EntryField::principalBalance);
}

shell::Transfer editFrom(shell::Program& program, EntryField) {
    shell::showStatusLine(program, entryHelpLine, shell::CursorSetting::hidden);
    while (program.console.waitKey() != console::keys::end) {
    }
    return {shell::Screen::recycle};
}

}  // namespace zembranox::entry

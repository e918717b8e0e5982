#include "entry/entry_screen.hpp"

#include "entry/entry_fields.hpp"
#include "entry/field_editor.hpp"
#include "shell/colours.hpp"
#include "shell/status_line.hpp"

namespace zembranox::entry {

namespace {
using shell::ColourRole;
using shell::Program;
using shell::Screen;
using shell::Transfer;

void paintField(Program& program, EntryField field) {
    const FieldLayout& layout = fieldLayout(field);
    shell::selectColours(program, ColourRole::normal);
    program.console.locate(layout.row, 1);
    program.console.write(layout.label);
    shell::selectColours(program, ColourRole::editing);
    showTerm(program.console, program.terms, field);
    shell::selectColours(program, ColourRole::normal);
    program.console.write(layout.trailer);
}
}  // namespace

Transfer showEntryScreen(Program& program) {
    shell::selectColours(program, ColourRole::normal);
    program.console.clearScreen();
    shell::showStatusLine(program, entryHelpLine, shell::CursorSetting::unchanged);
    for (const EntryField field : {EntryField::principalBalance, EntryField::statedRate, EntryField::remainingMonths,
                                   EntryField::requiredYield, EntryField::pricePaid}) {
        paintField(program, field);
    }
    shell::selectColours(program, ColourRole::editing);
    return editFrom(program, EntryField::principalBalance);
}

// Enter moves on within this loop; only End and F10 leave the screen.
Transfer editFrom(Program& program, EntryField field) {
    for (;;) {
        switch (editField(program, field)) {
        case FieldExit::NextField: field = nextField(field); break;
        case FieldExit::Recycle: return {Screen::recycle};
        case FieldExit::Continue: return {Screen::checkEntries};
        }
    }
}

}  // namespace zembranox::entry

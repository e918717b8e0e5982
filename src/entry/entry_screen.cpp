#include "entry/entry_screen.hpp"

#include "entry/entry_fields.hpp"
#include "entry/field_editor.hpp"
#include "kit/colours.hpp"
#include "kit/key_bindings.hpp"
#include "kit/status_line.hpp"

namespace zembranox::entry {

namespace {
using kit::ColourRole;
using kit::Program;
using kit::Screen;
using kit::Transfer;

void paintField(Program& program, EntryField field) {
    const FieldLayout& layout = fieldLayout(field);
    kit::selectColours(program, ColourRole::normal);
    program.console.locate(layout.row, 1);
    program.console.write(layout.label);
    kit::selectColours(program, ColourRole::editing);
    showTerm(program.console, program.terms, field);
    kit::selectColours(program, ColourRole::normal);
    program.console.write(layout.trailer);
}
}  // namespace

Transfer showEntryScreen(Program& program) {
    kit::selectColours(program, ColourRole::normal);
    program.console.clearScreen();
    kit::showStatusLine(program, kit::entryKeys.helpLine, kit::CursorSetting::unchanged);
    for (const EntryField field : engine::allTerms) paintField(program, field);
    kit::selectColours(program, ColourRole::editing);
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

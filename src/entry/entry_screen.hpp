#pragma once
// The entry screen: the five loan terms and the cycle of fields.

#include "entry/loan_terms.hpp"
#include "shell/program.hpp"
#include "shell/transfer.hpp"

#include <string_view>

namespace zembranox::entry {

// Row 24 of the entry screen; written again by every screen that covers it
// before it hands the user back to a field.
inline constexpr std::string_view entryHelpLine =
    " <Enter> Next Field      <Del> Clear Field     <End> Recycle     <F10> Continue ";

// Paints the screen from the loan terms and edits from the principal balance.
shell::Transfer showEntryScreen(shell::Program& program);
// Edits from the start of `field` without repainting anything.
shell::Transfer editFrom(shell::Program& program, EntryField field);

}  // namespace zembranox::entry

#pragma once
// The entry screen: the five loan terms and the cycle of fields.

#include "entry/loan_terms.hpp"
#include "shell/program.hpp"
#include "shell/transfer.hpp"

namespace zembranox::entry {

// Paints the screen from the loan terms and edits from the principal balance.
shell::Transfer showEntryScreen(shell::Program& program);
// Edits from the start of `field` without repainting anything.
shell::Transfer editFrom(shell::Program& program, EntryField field);

}  // namespace zembranox::entry

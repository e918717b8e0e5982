#pragma once
// The entry screen: the five loan terms and the cycle of fields.

#include "entry/entry_fields.hpp"
#include "kit/program.hpp"
#include "kit/transfer.hpp"

namespace zembranox::entry {

// Paints the screen from the loan terms and edits from the principal balance.
kit::Transfer showEntryScreen(kit::Program& program);
// Edits from the start of `field` without repainting anything.
kit::Transfer editFrom(kit::Program& program, EntryField field);

}  // namespace zembranox::entry

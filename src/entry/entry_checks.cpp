#include "entry/entry_checks.hpp"

namespace zembranox::entry {

// Placeholder until the checks land.
shell::Transfer checkEntries(shell::Program&) { return {shell::Screen::editFrom}; }

}  // namespace zembranox::entry

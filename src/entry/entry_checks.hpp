#pragma once
// The checks made on F10 before any calculation, on screen: the engine's
// verdict as a beep, perhaps a row-24 message, and a return into a field.

#include "kit/program.hpp"
#include "kit/transfer.hpp"

namespace zembranox::entry {

kit::Transfer checkEntries(kit::Program& program);

}  // namespace zembranox::entry

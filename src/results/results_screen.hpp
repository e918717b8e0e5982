#pragma once

#include "shell/program.hpp"
#include "shell/transfer.hpp"

namespace zembranox::results {

shell::Transfer showResults(shell::Program& program);

}  // namespace zembranox::results

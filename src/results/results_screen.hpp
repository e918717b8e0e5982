#pragma once

#include "kit/program.hpp"
#include "kit/transfer.hpp"

namespace zembranox::results {

kit::Transfer showResults(kit::Program& program);

}  // namespace zembranox::results

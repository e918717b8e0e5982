#pragma once
// The setup of each command, as the command table names them: the loans'
// own rows, the price/yield table, the pool pricing computations (price,
// flows, implied, total-return), a pool's spreads to a curve (spread), the
// pool-file figures (historical-speed, period-speed, default-flows), a CMO
// deal's tranches (deal), and the pools' OAS on rate paths (oas).

#include "batch/command_table.hpp"

#include <memory>
#include <string_view>

namespace zembranox::batch {

std::unique_ptr<CommandSetup> loanCommandSetup(std::string_view word);
std::unique_ptr<CommandSetup> tableCommandSetup(std::string_view word);
std::unique_ptr<CommandSetup> poolPricingSetup(std::string_view word);
std::unique_ptr<CommandSetup> historicalSpeedSetup(std::string_view word);
std::unique_ptr<CommandSetup> periodSpeedSetup(std::string_view word);
std::unique_ptr<CommandSetup> defaultFlowsSetup(std::string_view word);
std::unique_ptr<CommandSetup> oasSetup(std::string_view word);
std::unique_ptr<CommandSetup> spreadSetup(std::string_view word);
std::unique_ptr<CommandSetup> dealSetup(std::string_view word);

}  // namespace zembranox::batch

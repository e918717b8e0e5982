#include "analysis/limit_box.hpp"

#include "shell/message_box.hpp"

namespace zembranox::analysis {

void showLimitBox(shell::Program& program, std::string_view message) { shell::showMessageBox(program, message); }

}  // namespace zembranox::analysis

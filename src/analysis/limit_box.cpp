#include "analysis/limit_box.hpp"

#include "kit/message_box.hpp"

namespace zembranox::analysis {

void showLimitBox(kit::Program& program, std::string_view message) { kit::showMessageBox(program, message); }

}  // namespace zembranox::analysis

#include "analysis/search_screen.hpp"

namespace zembranox::analysis {

// Placeholder until the analysis screens land.
shell::Transfer searchPrepay(shell::Program&) { return {shell::Screen::continuePrompt}; }

}  // namespace zembranox::analysis

#include "analysis/calculating_screen.hpp"

namespace zembranox::analysis {

// Placeholder until the analysis screens land.
shell::Transfer startAnalysis(shell::Program&) { return {shell::Screen::continuePrompt}; }

}  // namespace zembranox::analysis

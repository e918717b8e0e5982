#pragma once
// The desk functions' arguments as the engine takes them, and the names their
// answers go back to Python under. The engine checks the terms and speeds
// itself and throws std::invalid_argument with a sentence.

#include "engine/desk/desk.hpp"
#include "python/frame_analysis.hpp"

#include <string_view>
#include <vector>

namespace zembranox::python {

// The terms of a loan read as analyse reads them; std::invalid_argument
// "column NAME: REASON" for a cell that could not be read.
engine::DeskTerms deskTermsOf(const records::RowReading& reading);

// "annual", "cpr" or "psa"; std::invalid_argument for any other name.
engine::SpeedUnit conventionNamed(std::string_view model);

}  // namespace zembranox::python

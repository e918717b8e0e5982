#pragma once
// A caller's problem in a sentence, thrown as std::invalid_argument: every
// engine function refuses terms it cannot run this way, with the very
// sentence its problem function gives.

#include <stdexcept>
#include <string>
#include <string_view>

namespace zembranox::engine {

inline void refuse(std::string_view problem) {
    if (!problem.empty()) throw std::invalid_argument(std::string(problem));
}

}  // namespace zembranox::engine

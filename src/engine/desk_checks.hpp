#pragma once
// The checks the desk functions make before they compute: each throws
// std::invalid_argument with the sentence deskTermsProblem or speedProblem gives.

#include "engine/desk_terms.hpp"

#include <string_view>

namespace zembranox::engine {

// Everything but the price paid, which a price/yield table does not read.
std::string_view termsProblemExceptPrice(const DeskTerms& terms);
void requireDeskTerms(const DeskTerms& terms);
void requireSpeed(const Speed& speed);
void refuse(std::string_view problem);

}  // namespace zembranox::engine

#pragma once
// The monthly model's speed at which the loan, bought at the price paid,
// yields the required yield (widened from its single), compounded monthly:
// the standard search of implied_speed.hpp, its par yield the net rate and
// its par price the principal balance.

#include "engine/desk/desk_figures.hpp"
#include "engine/desk/desk_terms.hpp"
#include "engine/pricing/implied_speed.hpp"

namespace zembranox::engine {

// The question the desk asks of the loan, from its powers.
SpeedQuestion deskSpeedQuestion(const DeskTerms& terms, const DeskPowers& powers);

// std::invalid_argument for terms that deskTermsProblem refuses.
ImpliedSpeed impliedCpr(const DeskTerms& terms);
ImpliedSpeed impliedPsa(const DeskTerms& terms);

// Both at once.
struct ImpliedSpeeds {
    ImpliedSpeed cpr;
    ImpliedSpeed psa;
};
ImpliedSpeeds impliedSpeeds(const DeskTerms& terms);
// The same from the loan's powers (deskPowers of the same terms).
ImpliedSpeeds impliedSpeeds(const DeskTerms& terms, const DeskPowers& powers);

}  // namespace zembranox::engine

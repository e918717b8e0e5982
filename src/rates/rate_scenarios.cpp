#include "rates/rate_scenarios.hpp"

#include "engine/text/refusal.hpp"

namespace zembranox::rates {

std::string_view pathCountProblem(int paths) {
    if (paths < 4 || paths > (1 << 20) || paths % 2 != 0) {
        return "the paths must be an even number, 4 to 1048576 (antithetic pairs)";
    }
    return {};
}

RateScenarios::RateScenarios(HullWhite model, int paths, std::uint64_t seed, MortgageRateRule rule)
    : model_(std::move(model)), paths_(paths), seed_(seed), rule_(rule) {
    engine::refuse(pathCountProblem(paths));
    engine::refuse(mortgageRateRuleProblem(rule));
}

std::shared_ptr<const PathNormals> RateScenarios::normals(int months) const {
    const std::lock_guard<std::mutex> held(drawing_);
    auto& drawn = drawn_[months];
    if (!drawn) drawn = std::make_shared<const PathNormals>(paths_ / 2, months, seed_);
    return drawn;
}

}  // namespace zembranox::rates

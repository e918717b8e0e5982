#pragma once
// What every pool of a book is priced against: the Hull-White model fitted
// to the curve, the number of paths and the seed that fix their normals,
// and the mortgage rate the borrowers are offered on each path. The normals
// of each length of path are drawn once, when first asked for, and shared
// read-only by every pool and thread after that; they depend on the paths,
// the months and the seed alone, so whichever thread draws them, every pool
// gets the same numbers.

#include "rates/hull_white.hpp"
#include "rates/path_normals.hpp"
#include "rates/rate_paths.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace zembranox::rates {

// Empty when `paths` can be run: an even number, 4 to 1,048,576.
std::string_view pathCountProblem(int paths);

class RateScenarios {
public:
    // std::invalid_argument for a path count or rule their problem functions refuse.
    RateScenarios(HullWhite model, int paths, std::uint64_t seed, MortgageRateRule rule = {});
    RateScenarios(const RateScenarios&) = delete;
    RateScenarios& operator=(const RateScenarios&) = delete;

    const HullWhite& model() const { return model_; }
    int paths() const { return paths_; }
    std::uint64_t seed() const { return seed_; }
    const MortgageRateRule& rule() const { return rule_; }
    // The normals of paths `months` long.
    std::shared_ptr<const PathNormals> normals(int months) const;

private:
    HullWhite model_;
    int paths_;
    std::uint64_t seed_;
    MortgageRateRule rule_;
    mutable std::mutex drawing_;
    mutable std::map<int, std::shared_ptr<const PathNormals>> drawn_;
};

}  // namespace zembranox::rates

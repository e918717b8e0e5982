#pragma once
// The Gaussian numbers that drive a set of rate paths: for each antithetic
// pair, one standard normal a month, from a Sobol point (Joe and Kuo's
// direction numbers) shifted at random modulo 1 by the seed (a
// Cranley-Patterson rotation, so that each seed gives another
// equally good point set), through the inverse normal and a Brownian bridge
// over the months, all QuantLib's. The first path of a pair takes the numbers
// as they are and the second their negatives. The same pairs, months and
// seed give the same numbers to the bit on any machine: the shift comes from
// the standard library's 64-bit Mersenne Twister, whose sequence the C++
// standard fixes.

#include <cstdint>
#include <span>
#include <vector>

namespace zembranox::rates {

class PathNormals {
public:
    // std::invalid_argument for fewer than one pair or no month.
    PathNormals(int pairs, int months, std::uint64_t seed);

    int pairs() const { return pairs_; }
    int months() const { return months_; }
    // Pair i's normals, month 1 first.
    std::span<const double> pair(int i) const {
        return {numbers_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(months_),
                static_cast<std::size_t>(months_)};
    }

private:
    int pairs_;
    int months_;
    std::vector<double> numbers_;
};

}  // namespace zembranox::rates

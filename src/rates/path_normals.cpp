#include "rates/path_normals.hpp"

#include "rates/quantlib_curve.hpp"

#include <ql/math/distributions/normaldistribution.hpp>
#include <ql/math/randomnumbers/sobolrsg.hpp>
#include <ql/methods/montecarlo/brownianbridge.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace zembranox::rates {

namespace {
namespace ql = QuantLib;

// A double in [0, 1) from the top 53 bits of the generator's number.
double unitOf(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }
}  // namespace

PathNormals::PathNormals(int pairs, int months, std::uint64_t seed) : pairs_(pairs), months_(months) {
    if (pairs < 1) throw std::invalid_argument("a set of paths needs at least one antithetic pair");
    if (months < 1) throw std::invalid_argument("a path runs at least one month");
    const auto dimension = static_cast<std::size_t>(months);
    std::mt19937_64 shifts(seed);
    std::vector<double> shift(dimension);
    for (double& s : shift) s = unitOf(shifts());
    numbers_.resize(dimension * static_cast<std::size_t>(pairs));
    const std::lock_guard<std::mutex> held(quantLibLock());
    ql::SobolRsg sobol(dimension, 0, ql::SobolRsg::JoeKuoD7);
    const ql::InverseCumulativeNormal inverse;
    const ql::BrownianBridge bridge(dimension);
    std::vector<double> gaussian(dimension);
    constexpr double edge = 0x1.0p-53;  // a shifted point is never exactly 0
    for (int i = 0; i < pairs; ++i) {
        const std::vector<double>& point = sobol.nextSequence().value;
        for (std::size_t d = 0; d < dimension; ++d) {
            double u = point[d] + shift[d];
            if (u >= 1.0) u -= 1.0;
            gaussian[d] = inverse(std::clamp(u, edge, 1.0 - edge));
        }
        bridge.transform(gaussian.begin(), gaussian.end(), numbers_.begin() + static_cast<std::ptrdiff_t>(i * dimension));
    }
}

}  // namespace zembranox::rates

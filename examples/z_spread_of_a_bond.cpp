// The Z-spread of a bond over a curve of spot rates that QuantLib builds:
// Adams and Smith's example in docs/curves.md.
// In the tree: build/examples/z_spread_of_a_bond
// Built against the installed package (libzembranox-dev) by a CMakeLists.txt
// of these lines beside a copy of this file:
//   cmake_minimum_required(VERSION 3.25)
//   project(z_spread_of_a_bond CXX)
//   find_package(zembranox REQUIRED)
//   add_executable(z_spread_of_a_bond z_spread_of_a_bond.cpp)
//   target_link_libraries(z_spread_of_a_bond zembranox::rates)
// or by pkg-config:
//   g++ -std=c++20 z_spread_of_a_bond.cpp $(pkg-config --cflags --libs zembranox-rates) -o z_spread_of_a_bond
#include "rates/curve.hpp"
#include "rates/z_spread.hpp"

#include <cstdio>

int main() {
    using namespace zembranox::rates;
    // Spot rates of 2.10 % at one year and 3.635 % at two, effective annual.
    constexpr Compounding annual{Compounding::Kind::compounded, 1};
    const Curve spots = Curve::fromZeroRates({1.0, 2.0}, {2.10, 3.635}, annual);
    // A 6 % annual coupon, and the face with the second.
    const double years[] = {1.0, 2.0};
    const double amounts[] = {6.0, 106.0};
    const TimedFlows bond{years, amounts};
    const double spread = zSpread(spots, bond, 100.125, annual);
    std::printf("Z-spread %.2f bp, the price at it %.3f\n", spread, priceAtZSpread(spots, bond, spread, annual));
    return 0;
}

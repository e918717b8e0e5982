// Every field shape of the program, and its two two-field rows, written by the
// picture formatter and by the exact-decimal reference: any difference aborts.
// Values come as raw bits, as short decimals nudged by a few units in the last
// place (where the half-up and half-away rules bite), or as binary fractions.

#include "console/picture_format.hpp"
#include "decimal_reference.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using zembranox::console::formatPicture;
using zembranox::console::PictureValue;
using zembranox::fuzz::ReferenceField;
using zembranox::fuzz::referenceFieldText;

struct Shape {
    std::string_view picture;
    ReferenceField field;
};

constexpr Shape shapes[] = {
    {"#,###,###,###", {13, 0, true}}, {"#,###,###,###.##", {13, 2, true}}, {"###,###,###.##", {11, 2, true}},
    {"##.###", {2, 3, false}},        {"##.##", {2, 2, false}},            {"###.##", {3, 2, false}},
    {"##.#", {2, 1, false}},          {"###", {3, 0, false}},              {"#####.##", {5, 2, false}},
    {"##########.##", {10, 2, false}}, {"##", {2, 0, false}},
};

// The fuzz bytes, read as zeros once they run out.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint64_t bytes(int count) {
        std::uint64_t n = 0;
        for (int i = 0; i < count; ++i) n = n << 8 | byte();
        return n;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

PictureValue rawDouble(Input& in) {
    const std::uint64_t bits = in.bytes(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

PictureValue rawSingle(Input& in) {
    const auto bits = static_cast<std::uint32_t>(in.bytes(4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// n / 10^k for up to 17 digits of n, then a few steps to either side.
PictureValue nudgedDecimal(Input& in, bool single) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int digits = 1 + in.byte() % 17;
    const int scale = in.byte() % std::size(powers);
    const auto steps = static_cast<std::int8_t>(in.byte()) % 4;
    const bool negative = in.byte() & 1;
    const auto n = static_cast<double>(in.bytes(8) % static_cast<std::uint64_t>(powers[digits]));
    double value = (negative ? -n : n) / powers[scale];
    if (single) {
        float narrow = static_cast<float>(value);
        for (int i = 0; i < std::abs(steps); ++i) narrow = std::nextafter(narrow, steps < 0 ? -INFINITY : INFINITY);
        return narrow;
    }
    for (int i = 0; i < std::abs(steps); ++i) value = std::nextafter(value, steps < 0 ? -INFINITY : INFINITY);
    return value;
}

// m / 2^e: short exact expansions, and in 2^51 to 2^52 exact ties at the 17th
// digit, where the formatter must look past its quick rounded digits.
PictureValue dyadic(Input& in) {
    const int e = in.byte() % 64;
    const auto m = static_cast<double>(in.bytes(8) & ((std::uint64_t{1} << 53) - 1));
    return std::ldexp(m, -e);
}

PictureValue valueFrom(Input& in) {
    switch (in.byte() % 5) {
    case 0: return rawDouble(in);
    case 1: return rawSingle(in);
    case 2: return nudgedDecimal(in, false);
    case 3: return nudgedDecimal(in, true);
    default: return dyadic(in);
    }
}

std::string reference(ReferenceField field, PictureValue value) {
    return referenceFieldText(field, value.value, value.single);
}

void compare(std::string_view picture, std::initializer_list<PictureValue> values, const std::string& expected) {
    const std::string got = formatPicture(picture, values);
    if (got == expected) return;
    std::fprintf(stderr, "picture \"%.*s\"\n", static_cast<int>(picture.size()), picture.data());
    for (const PictureValue& v : values) std::fprintf(stderr, "  %s %.17g (%a)\n", v.single ? "single" : "double", v.value, v.value);
    std::fprintf(stderr, "  formatter \"%s\"\n  reference \"%s\"\n", got.c_str(), expected.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::size_t choice = in.byte() % (std::size(shapes) + 2);
    const PictureValue first = valueFrom(in);
    if (choice < std::size(shapes)) {
        const Shape& shape = shapes[choice];
        compare(shape.picture, {first}, reference(shape.field, first));
        return 0;
    }
    const PictureValue second = valueFrom(in);
    if (choice == std::size(shapes)) {
        compare("              ##.#        ##.##", {first, second},
                std::string(14, ' ') + reference({2, 1, false}, first) + std::string(8, ' ') +
                    reference({2, 2, false}, second));
    } else {
        compare("      ##      #,###,###,###.##", {first, second},
                std::string(6, ' ') + reference({2, 0, false}, first) + std::string(6, ' ') +
                    reference({13, 2, true}, second));
    }
    return 0;
}

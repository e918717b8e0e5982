#include "console/picture_format.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace zembranox::console {
namespace {

struct PictureCase {
    std::string_view picture;
    PictureValue value;
    std::string_view text;
};

std::string describe(const PictureCase& c) {
    char value[64];
    std::snprintf(value, sizeof value, "%.17g", c.value.value);
    return "picture \"" + std::string(c.picture) + "\", " + (c.value.single ? "single " : "double ") + value;
}

const PictureCase oneFieldCases[] = {
    // The program's field shapes with their example values.
    {"#,###,###,###", 1000000.0, "    1,000,000"},
    {"#,###,###,###.##", 950000.0, "      950,000.00"},
    {"###,###,###.##", 8783.07, "      8,783.07"},
    {"##.###", 7.125f, " 7.125"},
    {"##.##", 7.125f, " 7.13"},
    {"###.##", 95.0, " 95.00"},
    {"##.#", 12.3f, "12.3"},
    {"###", 360.0f, "360"},
    {"#####.##", 10.57, "   10.57"},
    {"##########.##", 9.8, "         9.80"},
    {"##", 7.0, " 7"},
    // Zero keeps one "0" before the point.
    {"##.##", 0.0, " 0.00"},
    {"###", 0.0f, "  0"},
    {"#,###,###,###", 0.0, "            0"},
    {"##.##", -0.0, " 0.00"},
    // Singles are widened exactly, then rounded half away from zero.
    {"##.##", 7.145f, " 7.14"},
    {"##.###", 7.145f, " 7.145"},
    {"##.#", 6.25f, " 6.3"},
    // 2.67499999999999982... reads 2.675000000000000 in 16 digits.
    {"##.##", 2.675, " 2.68"},
    // The overflow test sees the rounded value.
    {"##.##", 99.996, "%100.00"},
    {"##.##", 101.5, "%101.50"},
    {"###.##", 101.5, "101.50"},
    {"##.##", 0.004, " 0.00"},
    {"##.##", 0.006, " 0.01"},
    {"##.##", -5.5, "-5.50"},
    {"##.##", -15.5, "%-15.50"},
    {"##.##", -0.001, "-0.00"},
    {"#,###,###,###.##", 1234567.891, "    1,234,567.89"},
    // Over by four is still written in full.
    {"##.##", 123456.789, "%123456.79"},
    // 2251799813685248.5 is stored exactly: a tie at the 16th digit goes up.
    {"####################", 2251799813685248.5, "    2251799813685249"},
    // 1 + j/2^52 just below and just above a 16-digit tie, by about 7e-27: the
    // digits 17 on read 4999999999... and 5000000000... exactly.
    {"#.###############", 1.0000081649031205, "1.000008164903120"},
    {"#.###############", 1.0000223526750045, "1.000022352675005"},
    // Any comma turns grouping on, wherever it stands, and takes a position.
    {"#####,####", 1234567.0, " 1,234,567"},
    // A field may start at the point.
    {".##", 0.5, ".50"},
    // Literal text around the field, from the program's own pictures.
    {" Coupon Interest: ##.## %", 9.5f, " Coupon Interest:  9.50 %"},
    {" Price as % of Balance: ###.##", 105.0, " Price as % of Balance: 105.00"},
    {"Yield, 2 Payments:##########.##%", 9.8, "Yield, 2 Payments:         9.80%"},
    {"MONTHLY PAYMENT: $###,###,###.##", 873.7, "MONTHLY PAYMENT: $        873.70"},
};

TEST(PictureFormat, WritesEachValueInItsField) {
    for (const PictureCase& c : oneFieldCases) {
        EXPECT_EQ(formatPicture(c.picture, {c.value}), c.text) << describe(c);
    }
}

TEST(PictureFormat, TwoFieldsTakeTheirValuesInOrder) {
    EXPECT_EQ(formatPicture("      ##      #,###,###,###.##", {3.0, 1234.5}),
              "       3              1,234.50");
    EXPECT_EQ(formatPicture("              ##.#        ##.##", {12.5f, 101.25}),
              "              12.5        %101.25");
}

TEST(PictureFormat, RefusesPicturesWithoutAFieldAndTooWideFields) {
    EXPECT_THROW(formatPicture("", {1.0}), PictureError);
    EXPECT_THROW(formatPicture(" Price as % of Balance: $ 5. ,", {1.0}), PictureError);
    EXPECT_THROW(formatPicture("#########################", {1.0}), PictureError);
    EXPECT_THROW(formatPicture("#############.###########", {1.0}), PictureError);
    EXPECT_EQ(formatPicture("########################", {1.0}), std::string(23, ' ') + "1");
    EXPECT_EQ(formatPicture("#############.##########", {1.0}), std::string(12, ' ') + "1.0000000000");
}

TEST(PictureFormat, RefusesACountOfValuesOtherThanTheFields) {
    EXPECT_THROW(formatPicture("##.#  ##.##", {1.0}), PictureError);
    EXPECT_THROW(formatPicture("##.#", {}), PictureError);
    EXPECT_THROW(formatPicture("##.#", {1.0, 2.0}), PictureError);
}

// Over by five or more: "%", a sign place, positions - 1 digits, the decimals
// and a two-digit exponent, from the 16-digit string rounded half away from zero.
TEST(PictureFormat, FarTooWideValuesTakeTheScientificForm) {
    const PictureCase cases[] = {
        // 1234567.89 needs 7 places in 2: 1 digit, 2 decimals: 1.23 x 10^6.
        {"##.##", 1234567.891, "% 1.23D+06"},
        {"##.##", 1234567.0f, "% 1.23E+06"},
        {"##.##", -1234567.891, "%-1.23D+06"},
        // 16 digits 1234999996: 1.23, not the 1.24 of the field-rounded 1235000.00.
        {"##.##", 1234999.996, "% 1.23D+06"},
        // 999999.96 rounds to 1000000.0 (7 places in 2); 9.9|999996 carries to 1.0 x 10^6.
        {"##.#", 999999.96, "% 1.0D+06"},
        // 99999.96 rounds to 100000.0: over by four, written in full.
        {"##.#", 99999.96, "%100000.0"},
        // 1e20: 12 digits before the point, 10^(21 - 12).
        {"#,###,###,###", 1e20, "% 100000000000D+09"},
        // The largest single, 3.4028234663852886e38: 3.40 x 10^38.
        {"##.##", 3.4028234663852886e38f, "% 3.40E+38"},
        // Exponents past 99 keep all their digits.
        {"##.##", 1e300, "% 1.00D+300"},
    };
    for (const PictureCase& c : cases) EXPECT_EQ(formatPicture(c.picture, {c.value}), c.text) << describe(c);
}

}  // namespace
}  // namespace zembranox::console

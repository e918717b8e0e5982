#include "engine/conventions/speed_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zembranox::engine {
namespace {

// A text and the speed it reads as; no speed where it is refused.
struct SpeedText {
    std::string_view text;
    std::optional<Speed> speed;
};

Speed unitSpeed(SpeedUnit unit, double value) { return {unit, value, {}}; }
Speed smms(std::vector<double> monthly) { return {SpeedUnit::smmVector, 0.0, std::move(monthly)}; }

class ReadSpeed : public ::testing::TestWithParam<SpeedText> {};

TEST_P(ReadSpeed, AcceptsTheMarketsFormsAndRefusesTheRest) {
    const SpeedText& c = GetParam();
    const TextReading<Speed> read = readSpeed(c.text);
    ASSERT_EQ(read.value.has_value(), c.speed.has_value()) << '"' << c.text << "\": " << read.problem;
    if (!c.speed) {
        EXPECT_FALSE(read.problem.empty()) << '"' << c.text << '"';
        return;
    }
    EXPECT_TRUE(read.problem.empty()) << '"' << c.text << "\": " << read.problem;
    EXPECT_EQ(read.value->unit, c.speed->unit) << '"' << c.text << '"';
    EXPECT_EQ(read.value->monthly, c.speed->monthly) << '"' << c.text << '"';
    if (c.speed->unit != SpeedUnit::smmVector) {
        EXPECT_EQ(read.value->value, c.speed->value) << '"' << c.text << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadSpeed,
    ::testing::Values(
        SpeedText{"150 PSA", unitSpeed(SpeedUnit::psa, 150)}, SpeedText{"150psa", unitSpeed(SpeedUnit::psa, 150)},
        SpeedText{" 6 cpr ", unitSpeed(SpeedUnit::cpr, 6)}, SpeedText{"0.5 SMM", unitSpeed(SpeedUnit::smm, 0.5)},
        SpeedText{"+150 PSA", unitSpeed(SpeedUnit::psa, 150)}, SpeedText{"1.5e2 Psa", unitSpeed(SpeedUnit::psa, 150)},
        // Read, though no model runs it: the range is speedProblem's.
        SpeedText{"-5 CPR", unitSpeed(SpeedUnit::cpr, -5)},
        SpeedText{"0.1;0.2;0.3", smms({0.1, 0.2, 0.3})}, SpeedText{"0.1 0.2", smms({0.1, 0.2})},
        SpeedText{"0.5;", smms({0.5})}, SpeedText{" 0.5; 0.6 ;0.7 ", smms({0.5, 0.6, 0.7})},
        SpeedText{"0.5;0.6 0.7", smms({0.5, 0.6, 0.7})},
        // A lone number has no unit; a list cannot have an empty month.
        SpeedText{"150", std::nullopt}, SpeedText{"0.1;;0.2", std::nullopt}, SpeedText{";0.1", std::nullopt},
        SpeedText{";", std::nullopt}, SpeedText{"- -", std::nullopt}, SpeedText{"abc", std::nullopt},
        SpeedText{"150 XYZ", std::nullopt}, SpeedText{"PSA", std::nullopt}, SpeedText{"150 PSA PSA", std::nullopt},
        SpeedText{"nan PSA", std::nullopt}, SpeedText{"inf CPR", std::nullopt}, SpeedText{"1e400 CPR", std::nullopt},
        SpeedText{"1,000 PSA", std::nullopt}, SpeedText{"0.1;x", std::nullopt}, SpeedText{"", std::nullopt},
        SpeedText{"   ", std::nullopt}));

TEST(ReadDefaultRate, AcceptsTheThreeUnitsOnly) {
    const struct {
        std::string_view text;
        std::optional<DefaultUnit> unit;
        double value;
    } cases[] = {
        {"100 SDA", DefaultUnit::sda, 100}, {"2 cdr", DefaultUnit::cdr, 2}, {" 0.5 MDR ", DefaultUnit::mdr, 0.5},
        {"250sda", DefaultUnit::sda, 250}, {"100", {}, 0}, {"150 PSA", {}, 0}, {"0.1;0.2", {}, 0},
        {"nan CDR", {}, 0}, {"", {}, 0},
    };
    for (const auto& c : cases) {
        const TextReading<DefaultRate> read = readDefaultRate(c.text);
        ASSERT_EQ(read.value.has_value(), c.unit.has_value()) << '"' << c.text << "\": " << read.problem;
        EXPECT_EQ(read.problem.empty(), c.unit.has_value()) << '"' << c.text << '"';
        if (c.unit) {
            EXPECT_EQ(read.value->unit, *c.unit) << '"' << c.text << '"';
            EXPECT_EQ(read.value->value, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(SpeedProblem, VectorsAndRanges) {
    EXPECT_TRUE(speedProblem(smms({0.0, 100.0})).empty());
    EXPECT_EQ(speedProblem(smms({})), "a monthly speed needs at least one SMM");
    EXPECT_EQ(speedProblem(smms({0.5, 100.5})), "every monthly SMM must be 0 to 100 %");
    EXPECT_EQ(speedProblem(smms({-0.1})), "every monthly SMM must be 0 to 100 %");
    EXPECT_EQ(speedProblem(*readSpeed("-5 CPR").value), "CPR must be 0 to 100 %");
    EXPECT_EQ(speedProblem(unitSpeed(SpeedUnit::smm, 101)), "SMM must be 0 to 100 %");
    EXPECT_TRUE(speedProblem(unitSpeed(SpeedUnit::psa, 80000)).empty());
    EXPECT_EQ(defaultRateProblem({DefaultUnit::cdr, 100.5}), "CDR must be 0 to 100 %");
    EXPECT_EQ(defaultRateProblem({DefaultUnit::sda, -1}), "SDA must be 0 or above");
}

}  // namespace
}  // namespace zembranox::engine

#include "batch/number_list.hpp"

#include <gtest/gtest.h>

namespace zembranox::batch {
namespace {

struct ListCase {
    std::string text;
    std::vector<double> values;
    std::string error;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }

class NumberListTest : public ::testing::TestWithParam<ListCase> {};

// A range holds STOP when it falls on a step, also when the sum of the steps
// in double misses it by a rounding error (0.1 × 3 is 0.30000000000000004).
TEST_P(NumberListTest, ListsAndRanges) {
    const ListCase& c = GetParam();
    const NumberList list = readNumberList(c.text);
    EXPECT_EQ(list.error, c.error);
    EXPECT_EQ(list.values, c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberListTest,
    ::testing::Values(ListCase{"0,5,10", {0, 5, 10}, ""}, ListCase{"7.5", {7.5}, ""},
                      ListCase{"0:30:5", {0, 5, 10, 15, 20, 25, 30}, ""}, ListCase{"0:12:5", {0, 5, 10}, ""},
                      ListCase{"0:0.3:0.1", {0, 0.1, 0.2, 0.3}, ""}, ListCase{"5:5:1", {5}, ""},
                      ListCase{"106:104:-1", {106, 105, 104}, ""}, ListCase{"10:0:5", {}, "the range 10:0:5 is empty"},
                      ListCase{"0:10:0", {}, "the step of the range 0:10:0 is 0"},
                      ListCase{"0:10", {}, "a range is START:STOP:STEP, not '0:10'"},
                      ListCase{"0,,5", {}, "'' is not a number"}, ListCase{"1e2", {}, "'1e2' is not a number"},
                      ListCase{"5%", {}, "'5%' is not a number"}, ListCase{"inf", {}, "'inf' is not a number"},
                      ListCase{"", {}, "an empty list"},
                      ListCase{"0:1000:1", {}, "the range 0:1000:1 has more than 1000 values"}));

TEST(NumberText, SixDecimalsAtMostAndNoTrailingZeros) {
    EXPECT_EQ(numberText(5.0), "5");
    EXPECT_EQ(numberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(numberText(8.37f), "8.37");
    EXPECT_EQ(numberText(105.125), "105.125");
    EXPECT_EQ(numberText(-0.0), "0");
}

}  // namespace
}  // namespace zembranox::batch

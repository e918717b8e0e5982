#include "records/loan_row.hpp"

#include "support/print_terms.hpp"

#include <gtest/gtest.h>

namespace zembranox::records {
namespace {

using engine::Term;

TEST(LoanRow, ReadsTheFiveTermsAsTheFieldsHoldThem) {
    const RowReading row = readRow({"100000", "9.5", "300", "8.37", "105000"});
    ASSERT_TRUE(row.ok());
    // The rate, the life and the yield are singles, as the field editor stores them.
    EXPECT_EQ(row.terms, (engine::LoanTerms{100000, 9.5f, 300, 8.37f, 105000})) << row.terms;
}

// The first term that cannot be read decides, in the order of the entry screen.
TEST(LoanRow, NamesTheFirstTermThatCannotBeRead) {
    struct Case {
        std::array<std::string_view, 5> texts;
        std::string_view column;
        std::string_view error;
    };
    const Case cases[] = {
        {{"", "9.5", "300", "8.37", "105000"}, "principal", "empty"},
        {{"100000", "9.5", "300.5", "x", "105000"}, "months", "the field holds whole numbers only"},
        {{"100000", "9.5", "300", "8.37", "1e5"}, "price", "an exponent is not taken"},
    };
    for (const Case& c : cases) {
        const RowReading row = readRow(c.texts);
        ASSERT_FALSE(row.ok());
        EXPECT_EQ(row.column, c.column);
        EXPECT_EQ(row.error, c.error);
        EXPECT_EQ(row.problem(), "column " + std::string(c.column) + ": " + std::string(c.error));
    }
}

// The desk's inputs after the terms; a net rate above the stated rate would
// pass on more than the loans pay, and every tool that reads rows refuses it.
TEST(LoanRow, ReadsTheDeskInputsAndRefusesANetRateAboveTheRate) {
    const std::array<std::string_view, 5> worked{"100000", "9.5", "300", "8.37", "105000"};
    struct Case {
        std::string_view netRate, age;
        std::string problem;
    };
    const Case cases[] = {
        {"9", "24", ""},
        {"9.5", "", ""},
        {"9.501", "", "column net_rate: above the stated rate, more than the loans pay"},
        {"9", "2.5", "column age: the field holds whole numbers only"},
    };
    for (const Case& c : cases) {
        RowReading row = readRow(worked);
        readDeskInputs(row, [&](DeskInput input) {
            return readDeskInput(input == DeskInput::netRate ? c.netRate : c.age, input);
        });
        EXPECT_EQ(row.ok() ? "" : row.problem(), c.problem) << c.netRate << " " << c.age;
    }
}

}  // namespace
}  // namespace zembranox::records

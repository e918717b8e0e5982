#include "records/term_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zembranox::records {
namespace {

using engine::Term;

struct ReadCase {
    Term term;
    std::string text;
    double value;         // when read
    std::string error;    // empty when read
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << termColumn(c.term) << " \"" << c.text << "\""; }

class ReadTermTest : public ::testing::TestWithParam<ReadCase> {};

// What each field of the entry screen can hold: 10 whole digits; 2 and 3
// decimals; 3 whole digits; 2 and 2 decimals; 10 and 2 decimals.
TEST_P(ReadTermTest, TakesWhatTheFieldHoldsAndNothingElse) {
    const ReadCase& c = GetParam();
    const TermReading reading = readTerm(c.text, c.term);
    EXPECT_EQ(std::string(reading.error), c.error);
    if (c.error.empty()) {
        EXPECT_EQ(reading.value, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadTermTest,
    ::testing::Values(ReadCase{Term::principalBalance, "9999999999", 9999999999.0, ""},
                      ReadCase{Term::principalBalance, "0100000", 100000.0, ""},
                      ReadCase{Term::principalBalance, "100000.00", 100000.0, ""},
                      ReadCase{Term::principalBalance, " 100000 ", 100000.0, ""},
                      ReadCase{Term::statedRate, "12.345", 12.345, ""},
                      ReadCase{Term::statedRate, ".5", 0.5, ""},
                      ReadCase{Term::requiredYield, "8.370", 8.37, ""},
                      ReadCase{Term::pricePaid, "105000.5", 105000.5, ""},
                      ReadCase{Term::remainingMonths, "360", 360.0, ""},
                      ReadCase{Term::principalBalance, "10000000000", 0, "more digits before the point than the field holds"},
                      ReadCase{Term::principalBalance, "100.5", 0, "the field holds whole numbers only"},
                      ReadCase{Term::statedRate, "100", 0, "more digits before the point than the field holds"},
                      ReadCase{Term::statedRate, "7.1255", 0, "more decimals than the field holds"},
                      ReadCase{Term::requiredYield, "8.375", 0, "more decimals than the field holds"},
                      ReadCase{Term::remainingMonths, "1000", 0, "more digits before the point than the field holds"},
                      ReadCase{Term::pricePaid, "105000.001", 0, "more decimals than the field holds"},
                      ReadCase{Term::pricePaid, "", 0, "empty"},
                      ReadCase{Term::pricePaid, "  ", 0, "empty"},
                      ReadCase{Term::pricePaid, "-5", 0, "a sign is not taken"},
                      ReadCase{Term::pricePaid, "+5", 0, "a sign is not taken"},
                      ReadCase{Term::pricePaid, "1e5", 0, "an exponent is not taken"},
                      ReadCase{Term::pricePaid, "1.05E+5", 0, "an exponent is not taken"},
                      ReadCase{Term::pricePaid, "-1e5", 0, "a sign is not taken"},
                      ReadCase{Term::remainingMonths, "ten", 0, "not a number"},
                      ReadCase{Term::remainingMonths, "e5", 0, "not a number"},
                      ReadCase{Term::pricePaid, "-", 0, "not a number"},
                      ReadCase{Term::pricePaid, "1,2,3.4.5", 0, "not a number"},
                      ReadCase{Term::pricePaid, "105,000", 0, "a thousands separator is not taken"},
                      ReadCase{Term::pricePaid, "1,050,000.5", 0, "a thousands separator is not taken"},
                      ReadCase{Term::statedRate, "9,5", 0, "a decimal comma is not taken"},
                      ReadCase{Term::requiredYield, "8,3700", 0, "a decimal comma is not taken"},
                      ReadCase{Term::pricePaid, "abc", 0, "not a number"},
                      ReadCase{Term::pricePaid, "1.2.3", 0, "not a number"},
                      ReadCase{Term::pricePaid, ".", 0, "not a number"},
                      ReadCase{Term::pricePaid, "0x10", 0, "not a number"}));

}  // namespace
}  // namespace zembranox::records

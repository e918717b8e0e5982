#include "engine/annual/term_checks.hpp"

#include "support/print_terms.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zembranox::engine {
namespace {

struct VerdictCase {
    LoanTerms terms;
    int failedCheck;
    Term field;
    std::string reason;

};

void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.terms; }

class TermChecks : public ::testing::TestWithParam<VerdictCase> {};

// The first failing check decides, in the order the checks run; each case
// fails one check and passes every one before it.
TEST_P(TermChecks, TheFirstFailureNamesItsFieldAndWhy) {
    const VerdictCase& c = GetParam();
    const TermVerdict verdict = checkTerms(c.terms);
    EXPECT_EQ(verdict.failedCheck, c.failedCheck);
    EXPECT_EQ(verdict.field, c.field);
    EXPECT_EQ(std::string(verdict.reason), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Loans, TermChecks,
    ::testing::Values(
        VerdictCase{{}, 1, Term::principalBalance, "principal balance must be at least 100"},
        VerdictCase{{100, 50.001f, 60, 8, 90}, 2, Term::statedRate, "stated rate must be above 0 and at most 50"},
        VerdictCase{{100, 50, 361, 8, 90}, 3, Term::remainingMonths, "remaining life must be 60 to 360 months"},
        VerdictCase{{100, 50, 360, 50.01f, 90}, 4, Term::requiredYield, "required yield must be above 0 and at most 50"},
        VerdictCase{{100000, 9.5f, 300, 10, 100000}, 5, Term::pricePaid, "Yield > Coupon: Discount purchase required!"},
        VerdictCase{{100000, 9.5f, 300, 8}, 6, Term::pricePaid, "Yield < Coupon: Premium purchase required!"},
        VerdictCase{{100000, 9.5f, 300, 9.5f}, 7, Term::requiredYield, "Yield = Coupon: Assumes no prepayment!"},
        VerdictCase{{100000, 9.5f, 300, 10}, 8, Term::pricePaid, "price paid must not be 0"},
        VerdictCase{{100, 50, 60, 49.99f, 100.01}, 0, Term::principalBalance, ""},
        VerdictCase{{100000, 9.5f, 300, 8.37f, 105000}, 0, Term::principalBalance, ""}));

}  // namespace
}  // namespace zembranox::engine

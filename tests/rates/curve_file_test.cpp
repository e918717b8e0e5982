#include "rates/curve_file.hpp"

#include <gtest/gtest.h>

namespace zembranox::rates {
namespace {

TEST(CurveFile, ReadsParYieldsOrZeroRates) {
    const Curve par = readCurve("Tenor, Par_Yield ,name\n\n1,3.5,one\r\n\"2\",\"4.2\",two\n3,4.7,\n4,5.2,\n", "p.csv",
                                {Compounding::Kind::compounded, 1});
    EXPECT_EQ(par.quotes().input, CurveInput::parYields);
    EXPECT_EQ(par.quotes().tenors, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_NEAR(par.zeroRate(4, {Compounding::Kind::compounded, 1}), 5.270595, 5e-7);
    const Curve zero = readCurve("zero_rate,tenor\n4.5,0.5\n", "z.csv", continuous);
    EXPECT_EQ(zero.quotes().input, CurveInput::zeroRates);
    EXPECT_NEAR(zero.zeroRate(0.5, continuous), 4.5, 1e-12);
}

TEST(CurveFile, SaysWhereAFileGivesNoCurve) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "c.csv: no header: it names tenor and par_yield or zero_rate"},
        {"tenor,yield\n1,4\n", "c.csv, line 1: the header names tenor and one of par_yield and zero_rate"},
        {"tenor,par_yield,zero_rate\n1,4,4\n", "c.csv, line 1: the header names tenor and one of par_yield and zero_rate"},
        {"tenor,par_yield\n", "c.csv: a curve needs at least one point"},
        {"tenor,par_yield\n1,4\n\n2,four\n", "c.csv, line 4: par_yield: not a number"},
        {"tenor,par_yield\n,4\n", "c.csv, line 2: tenor: empty"},
        {"tenor,par_yield\n1,4,5\n", "c.csv, line 2: 3 fields where the header has 2"},
        {"tenor,par_yield\n2,4\n1,4\n", "c.csv: tenors must increase: 1 follows 2"},
    };
    for (const auto& c : cases) {
        try {
            readCurve(c.text, "c.csv");
            ADD_FAILURE() << "read a curve from: " << c.text;
        } catch (const CurveError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(readCurveFile("/nonexistent/curve.csv"), CurveError);
}

}  // namespace
}  // namespace zembranox::rates

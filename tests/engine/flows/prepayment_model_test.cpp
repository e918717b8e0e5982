// The market's speeds as prepayment models: each month's SMM is the
// convention's, read at the loans' MONTH (the ramp) or the month of the
// flows (a vector).
#include "engine/flows/prepayment_model.hpp"

#include "engine/common/printed.hpp"
#include "engine/conventions/prepayment_rates.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zembranox::engine {
namespace {

struct ModelMonth {
    const char* what;
    Speed speed;
    int month;    // of the flows
    int loanAge;  // MONTH
    double smmPercent;  // six decimals, 100 (1 - (1 - CPR)^(1/12)) worked by hand
};

void PrintTo(const ModelMonth& c, std::ostream* out) { *out << c.what; }

class SpeedModels : public ::testing::TestWithParam<ModelMonth> {};

TEST_P(SpeedModels, GiveTheConventionsSmm) {
    const ModelMonth& c = GetParam();
    PoolMonth month;
    month.month = c.month;
    month.loanAge = c.loanAge;
    const double smm = speedModel(c.speed)->smm(month);
    EXPECT_EQ(printed(100.0 * smm, 6), c.smmPercent) << smm;
    if (c.speed.unit == SpeedUnit::psa) {
        // The one ramp: what every generator and search reads.
        EXPECT_EQ(smm, monthlyFromAnnual(psaCpr(c.speed.value, c.loanAge)) / 100.0);
    }
}

Speed at(SpeedUnit unit, double value) { return {unit, value, {}}; }
const Speed vector{SpeedUnit::smmVector, 0.0, {1.0, 2.0, 3.0}};

INSTANTIATE_TEST_SUITE_P(
    Speeds, SpeedModels,
    ::testing::Values(ModelMonth{"6 CPR, month 1", at(SpeedUnit::cpr, 6), 1, 1, 0.514301},
                      ModelMonth{"6 CPR, month 200", at(SpeedUnit::cpr, 6), 200, 250, 0.514301},
                      ModelMonth{"0.5 SMM", at(SpeedUnit::smm, 0.5), 7, 40, 0.5},
                      // 0.4 CPR in MONTH 1, 6 at MONTH 15, 12 past the ramp.
                      ModelMonth{"200 PSA, MONTH 1", at(SpeedUnit::psa, 200), 1, 1, 0.033395},
                      ModelMonth{"200 PSA, MONTH 15", at(SpeedUnit::psa, 200), 5, 15, 0.514301},
                      ModelMonth{"200 PSA, MONTH 40", at(SpeedUnit::psa, 200), 1, 40, 1.059624},
                      ModelMonth{"100 PSA, MONTH 30", at(SpeedUnit::psa, 100), 30, 30, 0.514301},
                      // The market's example month: the ramp reads the loans' age, not the flows' month.
                      ModelMonth{"150 PSA, MONTH 17", at(SpeedUnit::psa, 150), 1, 17, 0.435271},
                      ModelMonth{"5,000 PSA, MONTH 30", at(SpeedUnit::psa, 5000), 1, 30, 100.0},
                      ModelMonth{"vector, month 1", vector, 1, 50, 1.0},
                      ModelMonth{"vector, month 2", vector, 2, 1, 2.0},
                      ModelMonth{"vector, month 6", vector, 6, 6, 3.0}));

TEST(SpeedModels, RefuseWhatIsNoMonthlySpeed) {
    EXPECT_THROW(speedModel(at(SpeedUnit::annual, 10)), std::invalid_argument);
    for (const Speed& bad : {at(SpeedUnit::cpr, 100.5), at(SpeedUnit::smm, -1), at(SpeedUnit::psa, NAN),
                             Speed{SpeedUnit::smmVector, 0.0, {}}}) {
        try {
            speedModel(bad);
            ADD_FAILURE() << "a model of a speed that cannot be run";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), speedProblem(bad));
        }
    }
}

}  // namespace
}  // namespace zembranox::engine

// The baseline yields, each a bisection on the monthly rate (double) that
// prices a payment stream at the price paid. The stated rate and the required
// yield are singles, widened where they meet doubles; the single constants
// (0.2, 1.99, 0.99, 0.01, the floor 8.4e-06) are widened singles too, and the
// rounding of prices to the cent and rates to six decimals decides when the
// bisection stops, so each step keeps the order of operations written here.
#include "engine/annual/baseline_yields.hpp"

#include "engine/numerics/arithmetic_check.hpp"
#include "engine/annual/rounding.hpp"

#include <cmath>

namespace zembranox::engine {

namespace {
constexpr int passesPerLimitTest = 8;

double annualYield(double monthly) { return roundDecimals(monthly * 1200.0, 100.0); }

// Empty when a limit test, made at every eighth pass only, finds the rate
// above `limit` or below the floor.
template <class PresentValue>
std::optional<double> yieldBisection(PresentValue presentValue, double pricePaid, double upperEnd, double limit) {
    int pass = 0;
    double previous = 0.0;
    double low = 0.0;
    double high = upperEnd;
    for (;;) {
        const double i = (low + high) / 2.0;
        if (++pass == passesPerLimitTest) {
            if (i > limit || i < minimumMonthlyRate) return std::nullopt;
            pass = 0;
        }
        if (roundDecimals(previous, 1000000.0) == roundDecimals(i, 1000000.0)) return annualYield(i);
        previous = i;
        const double value = roundDecimals(presentValue(i), 100.0);
        if (value == pricePaid) return annualYield(i);
        if (value < pricePaid) {
            high = i;
        } else {
            low = i;
        }
    }
}

template <class PresentValue>
std::optional<double> checkedBisection(PresentValue presentValue, double pricePaid, double upperEnd, double limit) {
    const ArithmeticCheck check;
    const std::optional<double> yield = yieldBisection(presentValue, pricePaid, upperEnd, limit);
    if (!yield) {
        check.confirm("baseline yield");
        return yield;
    }
    return check.settle("baseline yield", *yield);
}
}  // namespace

std::optional<double> yieldNoPrepay(const LoanTerms& terms, double levelPayment) {
    const double months = terms.remainingMonths;
    const auto presentValue = [months, levelPayment](double i) {
        return (1.0 - std::pow(1.0 + i, -months)) * levelPayment / i;
    };
    return checkedBisection(presentValue, terms.pricePaid, 0.2f, 1.0);
}

std::optional<double> yieldTwoPayments(const LoanTerms& terms) {
    const double r = terms.statedRate / 1200.0f;
    const double principal = terms.principalBalance;
    double first = r * principal;
    first = principal * static_cast<double>(0.99f) + first;
    double second = principal * static_cast<double>(0.01f);
    second = r * principal * static_cast<double>(0.01f) + second;
    const auto presentValue = [first, second](double i) {
        const double value = first / (i + 1.0);
        return value + second / std::pow(1.0 + i, 2.0);
    };
    return checkedBisection(presentValue, terms.pricePaid, 2.0, 1.99f);
}

bool yieldAttainable(const LoanTerms& terms, double yieldNoPrepay, double yieldTwoPayments) {
    const double required = terms.requiredYield;
    if (terms.pricePaid > terms.principalBalance) return required < yieldNoPrepay && required > yieldTwoPayments;
    return required > yieldNoPrepay && required < yieldTwoPayments;
}

}  // namespace zembranox::engine

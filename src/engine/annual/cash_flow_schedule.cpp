// The loan's money month by month. The stated rate, the life and the trial are
// singles as typed; the monthly rate is their single quotient widened, and all
// amounts are double. Each formula is evaluated in the order written: another
// order changes the last digits, and with them the yields the search compares.
#include "engine/annual/cash_flow_schedule.hpp"

#include "engine/numerics/arithmetic_check.hpp"
#include "engine/annual/rounding.hpp"

#include <cmath>
#include <stdexcept>

namespace zembranox::engine {

namespace {
constexpr int monthsPerYear = 12;

double paymentOver(double balance, double i, double months) {
    const double denominator = 1.0 - std::pow(1.0 + i, -months);
    return balance / denominator * i;
}

// The arrays hold lives of 1 to 360 whole months and nothing else.
int wholeMonths(float remainingMonths) {
    if (!(remainingMonths >= 1.0f && remainingMonths <= 360.0f) || std::floor(remainingMonths) != remainingMonths) {
        throw std::out_of_range("remaining life does not fit the schedule");
    }
    return static_cast<int>(remainingMonths);
}

// Twelve level payments a year, recomputed from the balance and the months
// still to run, and the prepayment on top of each twelfth. Returns the
// balance left after the last whole year.
double amortiseWholeYears(Schedule& s, double balance, double i, float monthsLeft, int years, float trial) {
    const double v = std::pow(1.0 + i, -12.0);
    const double prepaidShare = trial / 100.0f;
    for (int y = 0; y < years; ++y) {
        const int first = monthsPerYear * y + 1;
        const int last = monthsPerYear * y + monthsPerYear;
        const double payment = paymentOver(balance, i, monthsLeft);
        for (int k = first; k <= last; ++k) s.monthFlow[k] = payment;
        monthsLeft = monthsLeft - 12.0f;
        balance = (s.monthFlow[first] * (v - 1.0) / i + balance) / v;
        const double prepayment = prepaidShare * balance;
        balance = balance - prepayment;
        s.monthEndBalance[last] = balance;
        s.monthFlow[last] = s.monthFlow[last] + prepayment;
    }
    return balance;
}

// The months after the last whole year: one payment rounded to the cent, no
// prepayment, and a last payment that clears the balance with its interest.
void amortiseLeftOverMonths(Schedule& s, double balance, double i, int first, int months) {
    double annuity = 0.0;
    for (int k = 1; k <= months; ++k) annuity = annuity + 1.0 / std::pow(1.0 + i, static_cast<double>(k));
    const double payment = roundDecimals(balance / annuity, 100.0);
    for (int m = 1; m <= months; ++m) s.monthFlow[first + m] = payment;
    for (int m = 1; m <= months; ++m) {
        const double principal = s.monthFlow[first + m] - i * balance;
        balance = balance - principal;
        s.monthEndBalance[first + m] = balance;
    }
    const int n = first + months;
    s.monthEndBalance[n] = 0.0;
    s.monthFlow[n] = s.monthEndBalance[n - 1] * (i + 1.0);
}
}  // namespace

double monthlyRate(float statedRate) { return statedRate / 1200.0f; }

double levelPayment(double balance, double monthlyRate, double months) {
    const ArithmeticCheck check;
    return check.settle("level payment", paymentOver(balance, monthlyRate, months));
}

int buildSchedule(Schedule& schedule, const LoanTerms& terms, double monthlyRate, float trial) {
    const int n = wholeMonths(terms.remainingMonths);
    const ArithmeticCheck check;
    const float years = std::floor(terms.remainingMonths / 12.0f);
    const float leftOver = terms.remainingMonths - years * 12.0f;
    const int wholeYears = static_cast<int>(years);
    const double balance = amortiseWholeYears(schedule, terms.principalBalance, monthlyRate,
                                              terms.remainingMonths, wholeYears, trial);
    if (leftOver == 0.0f) {
        schedule.monthEndBalance[n] = 0.0;
    } else {
        amortiseLeftOverMonths(schedule, balance, monthlyRate, monthsPerYear * wholeYears, static_cast<int>(leftOver));
    }
    for (int k = 1; k <= n; ++k) schedule.irrFlows[k] = schedule.monthFlow[k];
    schedule.irrFlows[0] = -terms.pricePaid;
    check.confirm("cash flow schedule");
    return n + 1;
}

}  // namespace zembranox::engine

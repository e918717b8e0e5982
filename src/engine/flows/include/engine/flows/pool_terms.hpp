#pragma once
// A pool of level-payment loans as a desk describes it. Everything is double
// but the months: the market's figures need ten significant digits
// throughout, and nothing here is the program's single arithmetic.

#include <string_view>

namespace zembranox::engine {

// The longest remaining term a pool's flows run: 50 years of months.
inline constexpr int maxPoolMonths = 600;

struct PoolTerms {
    double balance = 1.0;      // current face (original face x factor): the balance before the first month
    double grossCoupon = 0.0;  // WAC, percent a year: what the borrowers pay
    double netCoupon = 0.0;    // percent a year passed on; the difference is servicing
    int remainingMonths = 0;   // WAM
    int age = 0;               // WALA: months the loans have run before the first month
};

// The monthly rates the loans amortise at (gross), pass on (net) and keep
// for servicing, as fractions: the percent over 1200, unless a model of its
// own says otherwise.
struct MonthlyCoupons {
    double gross = 0.0;
    double net = 0.0;
    double servicing = 0.0;
};

MonthlyCoupons monthlyCoupons(const PoolTerms& terms);

// What is wrong, in a sentence; empty when the terms can be run. The
// functions that take them throw std::invalid_argument with it.
std::string_view poolTermsProblem(const PoolTerms& terms);

}  // namespace zembranox::engine

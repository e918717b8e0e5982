#pragma once
// The price of a pool at one speed, folded into a polynomial of the survival
// x = 1 - SMM of the months whose SMM no longer changes. With S_j the share
// of loans left after month j and B_j the balance amortised without
// prepayment, month k pays B_{k-1} S_{k-1} (1 + net) - B_k S_k, so the price
// is the sum of S_j e_j with e_j = B_j ((1 + net) d_{j+1} - d_j) at the
// discounts d. The coefficients are worked out once per pool and discount
// function; a speed then costs the ramp's few months and one Horner pass, in
// two chains (the even and the odd powers, in x^2) that the processor runs
// side by side.

#include "engine/conventions/prepayment_rates.hpp"

#include <vector>

namespace zembranox::engine {

class SurvivalPolynomial {
public:
    // repaidShare(R): the scheduled share of the balance with R months left
    // (1 at R = 1); discount[k - 1], k = 1 to months: the discount of month
    // k's flow; carry: 1 + the net monthly rate.
    template <class Share>
    SurvivalPolynomial(const Share& repaidShare, const std::vector<double>& discount, double carry, int months)
        : months_(months), coefficient_(static_cast<std::size_t>(months)) {
        double amortised = 1.0;
        double previous = 0.0;
        for (int j = 0; j < months; ++j) {
            if (j > 0) amortised = amortised * (1.0 - repaidShare(months - j + 1));
            coefficient_[j] = amortised * (carry * discount[j] - previous);
            previous = discount[j];
        }
    }

    // The price per unit of balance, `smm(k)` the SMM of month k as a
    // fraction, constant after the first `ramp` months (at most months - 1).
    template <class Smm>
    double price(const Smm& smm, int ramp) const {
        double survival = 1.0;
        double ramped = 0.0;
        for (int j = 0; j < ramp; ++j) {
            ramped += survival * coefficient_[j];
            survival *= 1.0 - smm(j + 1);
        }
        return ramped + survival * tail(ramp, 1.0 - smm(ramp + 1));
    }

private:
    // The sum of e_j x^(j - from) for j from `from` to months - 1.
    double tail(int from, double x) const {
        const double square = x * x;
        double even = 0.0;
        double odd = 0.0;
        int j = months_ - 1;
        if ((months_ - from) % 2 == 1) even = coefficient_[j--];
        for (; j > from; j -= 2) {
            odd = odd * square + coefficient_[j];
            even = even * square + coefficient_[j - 1];
        }
        return even + x * odd;
    }

    int months_;
    std::vector<double> coefficient_;
};

// The months of a PSA ramp still climbing for loans aged `age`, within a term of `months`.
inline int climbingRampMonths(int age, int months) {
    const int climbing = rampEndMonth - 1 - (age < rampEndMonth ? age : rampEndMonth);
    return climbing < 0 ? 0 : (climbing > months - 1 ? months - 1 : climbing);
}

}  // namespace zembranox::engine

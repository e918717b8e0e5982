// The same arithmetic as the engine, operation by operation, in plain loops.
#include "plain_reference.hpp"

#include <math.h>
#include <string.h>

namespace {

double roundTo(double x, double scale) { return floor(x * scale + 0.5) / scale; }

double payment(double balance, double i, double months) { return balance / (1.0 - pow(1.0 + i, -months)) * i; }

int schedule(double principal, double i, float months, float trial, double price, double* flow, double* balance,
             double* irrFlows) {
    int n = (int)months;
    float years = floorf(months / 12.0f);
    float left = months - years * 12.0f;
    float r = months;
    double b = principal;
    double v = pow(1.0 + i, -12.0);
    double share = trial / 100.0f;
    for (int y = 0; y < (int)years; y++) {
        double p = payment(b, i, r);
        for (int m = 1; m <= 12; m++) flow[12 * y + m] = p;
        r = r - 12.0f;
        b = (flow[12 * y + 1] * (v - 1.0) / i + b) / v;
        double pre = share * b;
        b = b - pre;
        balance[12 * y + 12] = b;
        flow[12 * y + 12] += pre;
    }
    if (left == 0.0f) {
        balance[n] = 0.0;
    } else {
        int first = 12 * (int)years;
        int x = (int)left;
        double a = 0.0;
        for (int k = 1; k <= x; k++) a = a + 1.0 / pow(1.0 + i, (double)k);
        double p = roundTo(b / a, 100.0);
        for (int m = 1; m <= x; m++) flow[first + m] = p;
        for (int m = 1; m <= x; m++) {
            b = b - (flow[first + m] - i * b);
            balance[first + m] = b;
        }
        balance[n] = 0.0;
        flow[n] = balance[n - 1] * (i + 1.0);
    }
    for (int k = 1; k <= n; k++) irrFlows[k] = flow[k];
    irrFlows[0] = -price;
    return n + 1;
}

double npv(const double* c, int count, double x) {
    double d = 1.0, s = 0.0;
    for (int k = 0; k < count; k++) {
        d = d * x + d;
        s = c[k] / d + s;
    }
    return s;
}

int irr(const double* c, int count, double guess, double* rate) {
    *rate = 0.0;
    if (guess <= -1.0 || count <= 1) return 1;
    double m = fabs(c[0]);
    for (int k = 1; k < count; k++) {
        if (c[k] > m) m = c[k];
        else if (-c[k] > m) m = -c[k];
    }
    double tol = m * 1e-9;
    double x0 = guess, f0 = npv(c, count, x0);
    double x1 = f0 > 0.0 ? x0 + 1e-5 : x0 - 1e-5;
    if (x1 <= -1.0) return 1;
    double f1 = npv(c, count, x1);
    for (int it = 0; it < 40; it++) {
        if (f0 == f1) {
            x0 = x1 > x0 ? x0 - 1e-5 : x0 + 1e-5;
            if (x0 <= -1.0) return 1;
            f0 = npv(c, count, x0);
            if (f0 == f1) return 1;
        }
        double x2 = x1 - ((x1 - x0) * f1) / (f1 - f0);
        if (x2 <= -1.0) x2 = (x1 - 1.0) * 0.5;
        double f2 = npv(c, count, x2);
        if (fabs(f2) < tol && fabs(x2 - x1) < 1e-7) {
            *rate = x2;
            return 0;
        }
        x0 = x1; f0 = f1; x1 = x2; f1 = f2;
    }
    return 1;
}

// The yield; kind 0: no prepayment, kind 1: two payments. Negative when out of limits.
double bisection(int kind, double a, double b, double months, double price, double upper, double limit) {
    int pass = 0;
    double prev = 0.0, lo = 0.0, hi = upper;
    for (;;) {
        double i = (lo + hi) / 2.0;
        if (++pass == 8) {
            if (i > limit || i < (double)8.4e-06f) return -1.0;
            pass = 0;
        }
        if (roundTo(prev, 1000000.0) == roundTo(i, 1000000.0)) return roundTo(i * 1200.0, 100.0);
        prev = i;
        double pv = kind == 0 ? (1.0 - pow(1.0 + i, -months)) * a / i : a / (i + 1.0) + b / pow(1.0 + i, 2.0);
        double v = roundTo(pv, 100.0);
        if (v == price) return roundTo(i * 1200.0, 100.0);
        if (v < price) hi = i;
        else lo = i;
    }
}

}  // namespace

float plainFullAnalysis(double principal, float statedRate, float months, float requiredYield, double price,
                        double* monthFlow, double* monthEndBalance, double* irrFlows) {
    double i = statedRate / 1200.0f;
    double level = payment(principal, i, months);
    double c1 = i * principal;
    c1 = principal * (double)0.99f + c1;
    double c2 = principal * (double)0.01f;
    c2 = i * principal * (double)0.01f + c2;
    double none = bisection(0, level, 0.0, months, price, (double)0.2f, 1.0);
    if (none < 0.0) return -1.0f;
    double two = bisection(1, c1, c2, months, price, 2.0, (double)1.99f);
    if (two < 0.0) return -1.0f;
    int premium = price > principal;
    double required = requiredYield;
    if (premium ? !(required < none && required > two) : !(required > none && required < two)) return -4.0f;

    float hi = 100.0f, lo = 0.0f, implied = 0.0f;
    int count = 0;
    for (;;) {
        float t = floorf((hi + lo) / 2.0f * 10.0f + 0.5f) / 10.0f;
        if (t == implied) return implied;
        if (++count == 10) {
            if (t < 0.2f || t > 99.9f) return -2.0f;
            count = 0;
        }
        implied = t;
        memset(monthEndBalance, 0, 361 * sizeof(double));
        memset(monthFlow, 0, 361 * sizeof(double));
        memset(irrFlows, 0, 362 * sizeof(double));
        int n = schedule(principal, i, months, t, price, monthFlow, monthEndBalance, irrFlows);
        double rate;
        if (irr(irrFlows, n, (double)(float)(1.0 / 120.0), &rate) || rate > 1.0 || rate < (double)8.4e-06f) return -3.0f;
        double y = roundTo(rate * 1200.0, 100.0);
        if (y == (double)requiredYield) return implied;
        if (((double)requiredYield < y) == premium) lo = t;
        else hi = t;
    }
}

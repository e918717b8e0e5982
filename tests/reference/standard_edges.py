"""Reference computation of the standard formulas at the edges.

Recomputes, in double from the published formulas alone (nothing of the
project is imported), the figures the engine's edge tests hold:

- flows with defaults by the standard's table (SF-18): new defaults a share
  of the prior performing balance, the voluntary prepayment SMM x the prior
  performing balance after its scheduled amortisation, capped so that
  amortisation, defaults and prepayments do not pass that balance; a
  defaulted loan liquidated `lag` months on (in its own month at no lag);
  the cumulative defaults of the SDA matrix at 100, 150, 200 and 300 PSA
  against 50 to 300 SDA, under that rule and under the survivors' reading
  (SMM x (performing less new defaults less the survivors' schedule));
- a pool priced from settlement: accrued days 30/360 from the first of the
  month, the first flow delay - 1 days after it, the yield by bisection;
  Macaulay duration; a total return held to a horizon with each flow
  carried at (1 + R/200)^(2(T - t)).

Run it with `python3 tests/reference/standard_edges.py`; it exits 1 if a
figure, shown to the tests' decimals, differs from theirs.
"""

import math
import sys


def balance_left(gross, left, original):
    """The level-payment balance with `left` of `original` months, per unit."""
    c = gross / 1200.0
    if c == 0.0:
        return left / original
    return (1.0 - (1.0 + c) ** -left) / (1.0 - (1.0 + c) ** -original)


def monthly(annual):
    return 1.0 - (1.0 - min(annual, 100.0) / 100.0) ** (1.0 / 12.0)


def psa_smm(psa, month):
    return monthly(min(psa / 100.0 * 0.2 * min(max(month, 1), 30), 100.0))


def sda_mdr(sda, month):
    m = max(month, 1)
    base = 0.02 * m if m <= 30 else 0.60 if m <= 60 else 0.60 - 0.0095 * (m - 60) if m <= 120 else 0.03
    return monthly(sda / 100.0 * base)


def default_flows(balance, wac, net, wam, age, smm, mdr, lag, severity, advanced=True, survivors=False):
    """Month by month: dicts of the standard's figures; smm and mdr map month -> fraction."""
    sched = [balance_left(wac, wam - i, wam) for i in range(wam + 1)]  # SCH AM(i), i months on
    perf, fcl, rows = balance, 0.0, []
    for i in range(1, wam + 1):
        share = sched[i] / sched[i - 1]
        new_def = perf * (mdr(i) if i <= wam - lag else 0.0)
        d = i - lag
        adb = 0.0
        if d >= 1:
            defaulted = new_def if d == i else rows[d - 1]["new_defaults"]
            adb = defaulted * (sched[i - 1] / sched[d - 1] if advanced else 1.0)
        loss = min(defaulted * severity / 100.0, adb) if d >= 1 else 0.0
        act_am = (perf - new_def) * (1.0 - share)
        base = (perf - new_def) * share if survivors else perf * share
        vol = min(base * smm(i), perf - new_def - act_am)
        am_def = (new_def + fcl - adb) * (1.0 - share) if advanced else 0.0
        exp_am = (perf + fcl - adb) * (1.0 - share)
        exp_int = (perf + fcl) * net / 1200.0
        lost_int = (new_def + fcl) * net / 1200.0
        paid = (exp_am if advanced else act_am) + vol + max(adb - loss, 0.0)
        paid += exp_int if advanced else exp_int - lost_int
        rows.append(dict(new_defaults=new_def, voluntary_prepayment=vol, liquidated=adb, loss=loss,
                         performing=perf - new_def - act_am - vol, cash=paid, principal=paid - (
                             exp_int if advanced else exp_int - lost_int)))
        fcl = new_def + fcl - adb - am_def
        perf = rows[-1]["performing"]
        if d >= 1 and all(r["new_defaults"] == 0.0 for r in rows[max(d, 0):]):
            fcl = 0.0  # every defaulted loan liquidated: what is left is rounding
    return rows


def pass_through(balance, gross, net, wam, smm):
    flows, before = [], balance
    for k in range(1, wam + 1):
        c = gross / 1200.0
        scheduled = before if k == wam else before * (c / ((1 + c) ** (wam - k + 1) - 1) if c else 1 / (wam - k + 1))
        prepaid = (before - scheduled) * smm(k)
        flows.append((before * net / 1200.0 + scheduled + prepaid, scheduled + prepaid))
        before -= scheduled + prepaid
    return flows


def timing(settle, delay):
    """The days accrued, 30/360 from the first of the month (a start on the 1st
    adjusts neither day, so it is the day less 1), and the years from
    settlement to the first flow, paid delay - 1 days after the first."""
    accrued = settle[2] - 1
    return accrued, (delay - 1 - accrued) / 360.0


def full_price(flows, first_years, y, balance=1.0):
    g = 1.0 + y / 200.0
    return 100.0 / balance * sum(cf * g ** (-2.0 * (first_years + k / 12.0)) for k, (cf, _) in enumerate(flows))


def yield_at(flows, first_years, target, balance=1.0):
    low, high = -199.999999, 1000.0
    for _ in range(300):
        mid = (low + high) / 2.0
        if full_price(flows, first_years, mid, balance) > target:
            low = mid
        else:
            high = mid
    return (low + high) / 2.0


def macaulay(flows, first_years, y):
    g = 1.0 + y / 200.0
    times = [first_years + k / 12.0 for k in range(len(flows))]
    values = [cf * g ** (-2.0 * t) for (cf, _), t in zip(flows, times)]
    return sum(t * v for t, v in zip(times, values)) / sum(values)


def half_up(x, decimals):
    return math.floor(x * 10 ** decimals + 0.5) / 10 ** decimals


def show(label, value, decimals, expected, held=True):
    """Prints the figure beside the one expected; True when they agree or the figure is only shown."""
    shown = f"{half_up(value, decimals):.{decimals}f}"
    if shown == expected:
        verdict = "ok"
    else:
        verdict = f"DIFFERS from the tests' {expected}" if held else f"not the printed {expected}"
    print(f"  {label:<58} {shown:>16}  {verdict}")
    return shown == expected or not held


def constant(rate):
    return lambda month: rate


def defaults_figures():
    print("Flows with defaults, 100,000,000 of new 8 % 30-year loans:")
    checks = []
    lag0 = default_flows(1e8, 8, 8, 360, 0, lambda i: psa_smm(150, i), lambda i: sda_mdr(0, i) + monthly(10), 0, 100)
    checks.append(show("no lag, 100 % severity: loss", sum(r["loss"] for r in lag0), 2, "54467552.64"))
    checks.append(show("no lag: month 1 liquidated", lag0[0]["liquidated"], 2, "874161.10"))
    z = default_flows(1e8, 8, 8, 360, 0, constant(0.10), constant(0.20), 3, 20)
    checks.append(show("10 SMM, 20 MDR: month 1 voluntary prepayment", z[0]["voluntary_prepayment"], 2, "9993290.21"))
    z90 = default_flows(1e8, 8, 8, 360, 0, constant(0.90), constant(0.20), 3, 20)
    checks.append(show("90 SMM, 20 MDR: month 1 voluntary prepayment (capped)", z90[0]["voluntary_prepayment"], 2,
                       "79946321.67"))
    checks.append(show("90 SMM, 20 MDR: month 1 performing balance", z90[0]["performing"], 2, "0.00"))
    for survivors in (False, True):
        a = default_flows(1e8, 8, 8, 360, 0, constant(0.01), constant(0.01), 12, 20, survivors=survivors)
        rule = "survivors'" if survivors else "standard's"
        checks.append(show(f"example A (1 SMM, 1 MDR): month 1 performing, the {rule} rule", a[0]["performing"], 0,
                           "97934244", held=not survivors))
    print("The SDA matrix, cumulative defaults, percent (12 months' lag, 20 % severity):")
    printed = {100: (1.56, 3.09, 4.59, 6.08, 7.53, 8.97), 150: (1.40, 2.78, 4.13, 5.47, 6.79, 8.08),
               200: (1.26, 2.51, 3.74, 4.95, 6.14, 7.32), 300: (1.05, 2.08, 3.10, 4.11, 5.10, 6.08)}
    for psa, row in printed.items():
        for sda, cell in zip((50, 100, 150, 200, 250, 300), row):
            for survivors in (False, True):
                rows = default_flows(1e8, 8, 8, 360, 0, lambda i: psa_smm(psa, i), lambda i: sda_mdr(sda, i), 12, 20,
                                     survivors=survivors)
                rule = "survivors'" if survivors else "standard's"
                checks.append(show(f"{psa} PSA, {sda} SDA, the {rule} rule", sum(r["new_defaults"] for r in rows) / 1e6,
                                   2, f"{cell:.2f}", held=not survivors))
    return checks


def pricing_figures():
    print("Pools priced from settlement:")
    checks = []
    # Priced under defaults at a deeply negative yield: the seasoned pool.
    smm, mdr = lambda i: psa_smm(60000, 167 + i), constant(monthly(28.19))
    rows = default_flows(1.0, 4.089, 3.439, 167, 167, smm, mdr, 8, 8.21)
    flows = [(r["cash"], r["principal"]) for r in rows]
    accrued, first = timing((2005, 12, 5), 55)
    y = yield_at(flows, first, 127.21 + 3.439 * accrued / 360.0)
    checks.append(show("deep under defaults: yield", y, 5, "-102.86897"))
    checks.append(show("deep under defaults: Macaulay duration", macaulay(flows, first, y), 5, "0.18011"))
    # Defaulted loans all liquidated by month 9; priced at -150 % nothing after counts.
    rows = default_flows(1.0, 7.3, 6.5, 300, 20, constant(1.0), constant(0.05), 8, 30)
    flows = [(r["cash"], r["principal"]) for r in rows]
    checks.append(show("all prepaid or liquidated by month 9: price at -150 %",
                       full_price(flows, timing((1999, 3, 1), 45)[1], -150.0), 6, "165.992737"))
    ginnie = pass_through(1.0, 9.5, 9.0, 360, lambda k: psa_smm(150, k))
    for label, settle, delay, expected in (("60-day delay, settled in January", (1999, 1, 1), 60, "9.03965"),
                                           ("60-day delay, settled in March", (1999, 3, 1), 60, "9.03965"),
                                           ("settled on 28 February 1999", (1999, 2, 28), 45, "9.10586"),
                                           ("settled on 28 February 2000", (2000, 2, 28), 45, "9.10586"),
                                           ("settled on 31 March 1999", (1999, 3, 31), 45, "9.10581")):
        accrued, first = timing(settle, delay)
        checks.append(show(label, yield_at(ginnie, first, 100.0 + 9.0 * accrued / 360.0), 5, expected))
    return checks


def total_return_figures():
    print("Held three months from 1999-03-01, reinvested at 8 %, sold on 1999-06-01 at the yield bought at:")
    checks = []
    for label, cpr, expected in (("100 CPR (paid off in month 1)", 100.0, "1.76490"),
                                 ("99.999 CPR", 99.999, "1.83196"), ("150 PSA", None, "2.25017")):
        smm = (lambda k: psa_smm(150, k)) if cpr is None else constant(monthly(cpr))
        flows = pass_through(1.0, 9.5, 9.0, 360, smm)
        first = 44 / 360.0
        y = yield_at(flows, first, 100.0)
        horizon, balance = 90 / 360.0, 1.0 - sum(p for _, p in flows[:3])
        kept = sum(cf * (1.04) ** (2.0 * (horizon - first - k / 12.0)) for k, (cf, _) in enumerate(flows[:3]))
        sale = full_price(flows[3:], first, y, balance) * balance if balance > 1e-15 else 0.0
        value = sale + 100.0 * kept
        checks.append(show(label + ": total return", 100.0 * (value / 100.0 - 1.0), 5, expected))
    return checks


def main():
    checks = defaults_figures() + pricing_figures() + total_return_figures()
    return 0 if all(checks) else 1


if __name__ == "__main__":
    sys.exit(main())

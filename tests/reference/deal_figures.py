"""Reference computation of the deal tests' figures.

Recomputes, in plain Python and numpy with nothing of the project imported,
the textbook collateral (400,000,000 of a 7.5 % pass-through on 8.125 %
loans, 357 months left, 3 months old) month by month, and the tranches of
deals on it by the rules a prospectus states:

- sequential classes paid principal in turn (four: A 194.5M, B 36M, C 96.5M,
  D 73M, all 7.5 %), and the same with D an accrual class Z, whose coupon,
  while a class before it is outstanding, is paid as principal to those
  classes instead, what they cannot take paid to the Z as interest;
- a PAC of 243.8M and its support of 156.2M, the PAC's schedule the lesser of
  the collateral's principal at 90 and 300 PSA month by month, the PAC paid
  down to its scheduled balance, the support the rest, the PAC everything
  once the support is gone; the same with a TAC scheduled at one speed;
- class C cut into a floater (LIBOR + 0.5, cap 10) and an inverse floater
  (28.5 - 3 LIBOR, floor 0) on a LIBOR vector;
- an IO strip of 1.5 % on the collateral, classes at 6 %, a PO strip of a
  tenth of it and a residual of 10M taking the interest left.

Run it with `python3 tests/reference/deal_figures.py`: it exits 1 if a
figure shown to the tests' decimals differs from theirs. The module's
functions also give whole runs for the Python tests to hold the module to.
"""

import sys

import numpy as np

BALANCE, GROSS, NET, WAM, AGE = 400e6, 8.125, 7.5, 357, 3


def psa_smms(psa, months=WAM, age=AGE):
    """The SMM of each month at `psa` percent of the ramp: 0.2 % CPR a month of
    the loans' age to 6 % at 30 months, the age counted at the month's end."""
    loan_age = age + np.arange(1, months + 1)
    cpr = np.minimum(0.06 * np.minimum(loan_age, 30) / 30 * psa / 100, 1.0)
    return 1 - (1 - cpr) ** (1 / 12)


def cpr_smms(cpr, months=WAM):
    return np.full(months, 1 - (1 - cpr / 100) ** (1 / 12))


def collateral(smms, balance=BALANCE, gross=GROSS, net=NET, wam=WAM):
    """Balance before each month, principal and net interest: each month the
    level payment over the months left, the SMM of what remains prepaid."""
    rate = gross / 1200
    before, principal, interest = np.zeros(wam), np.zeros(wam), np.zeros(wam)
    left = balance
    for k in range(wam):
        months = wam - k
        scheduled = left if months == 1 else left * rate / (1 - (1 + rate) ** -months) - left * rate
        prepaid = (left - scheduled) * smms[k]
        before[k], principal[k], interest[k] = left, scheduled + prepaid, left * net / 1200
        left -= scheduled + prepaid
    return before, principal, interest


def _empty(names, months):
    return {name: {field: np.zeros(months) for field in ("balance", "principal", "interest", "accrued")}
            for name in names}


def sequential(smms, classes, coupon=7.5, accrual=None):
    """classes: (name, balance) paid principal in order; `accrual` names the
    last as a Z. Returns, by class, each month's end balance, principal,
    interest and accrual."""
    _, principal, _ = collateral(smms)
    months = len(principal)
    out = _empty([name for name, _ in classes], months)
    balance = {name: b for name, b in classes}
    rate = coupon / 1200
    for k in range(months):
        start = dict(balance)
        cash = principal[k]
        for name, _ in classes:
            paid = min(cash, balance[name])
            balance[name] -= paid
            cash -= paid
            out[name]["principal"][k] += paid
        for name, _ in classes:
            earlier = [n for n, _ in classes[:[c for c, _ in classes].index(name)]]
            due = start[name] * rate
            if name == accrual and any(start[n] > 0 for n in earlier):
                directed = due
                for n in earlier:
                    paid = min(directed, balance[n])
                    balance[n] -= paid
                    directed -= paid
                    out[n]["principal"][k] += paid
                out[name]["accrued"][k] = due - directed
                out[name]["interest"][k] = directed
                balance[name] += due - directed
            else:
                out[name]["interest"][k] = due
        for name, _ in classes:
            out[name]["balance"][k] = balance[name]
    return out


def scheduled_principal(speeds_smms):
    """The least of the collateral's principal at each speed, month by month."""
    return np.min([collateral(s)[1] for s in speeds_smms], axis=0)


def scheduled_class(smms, scheduled, scheduled_balance, support_balance, coupon=7.5):
    """A scheduled class (P) and its support (S): P paid down to its schedule,
    S the rest, P all of it once S is retired."""
    _, principal, _ = collateral(smms)
    months = len(principal)
    target = np.maximum(scheduled_balance - np.cumsum(scheduled), 0.0)
    out = _empty(["P", "S"], months)
    p, s = scheduled_balance, support_balance
    for k in range(months):
        out["P"]["interest"][k], out["S"]["interest"][k] = p * coupon / 1200, s * coupon / 1200
        cash = principal[k]
        to_p = min(cash, max(p - target[k], 0.0))
        cash -= to_p
        to_s = min(cash, s)
        cash -= to_s
        to_p += min(cash, p - to_p)
        p, s = p - to_p, s - to_s
        out["P"]["principal"][k], out["S"]["principal"][k] = to_p, to_s
        out["P"]["balance"][k], out["S"]["balance"][k] = p, s
    return out


def floaters(smms, libor):
    """A 194.5M, B 36M, C 96.5M cut into FL 72.375M (LIBOR + 0.5, cap 10) and
    IFL 24.125M (28.5 - 3 LIBOR, floor 0), D 73M, sequential; `libor` by month."""
    classes = sequential(smms, [("A", 194.5e6), ("B", 36e6), ("C", 96.5e6), ("D", 73e6)])
    months = len(smms)
    index = np.array([libor[min(k, len(libor) - 1)] for k in range(months)])
    out = _empty(["FL", "IFL"], months)
    for name, share, coupon in (("FL", 0.75, np.minimum(index + 0.5, 10.0)),
                                ("IFL", 0.25, np.maximum(28.5 - 3 * index, 0.0))):
        out[name]["principal"] = classes["C"]["principal"] * share
        out[name]["balance"] = classes["C"]["balance"] * share
        before = np.concatenate(([96.5e6], classes["C"]["balance"][:-1])) * share
        out[name]["interest"] = before * coupon / 1200
    return {"A": classes["A"], "B": classes["B"], **out, "D": classes["D"]}


def strips(smms):
    """IO of 1.5 % on the collateral's balance; a PO of 40M taking a tenth of
    its principal; classes A 200M and B 150M at 6 %; a residual R of 10M paid
    principal last and the interest the others leave."""
    before, principal, interest = collateral(smms)
    months = len(principal)
    out = _empty(["IO", "PO", "A", "B", "R"], months)
    out["IO"]["interest"] = before * 1.5 / 1200
    out["IO"]["balance"] = np.concatenate((before[1:], [0.0]))
    out["PO"]["principal"] = principal / 10
    out["PO"]["balance"] = out["IO"]["balance"] / 10
    balance = {"A": 200e6, "B": 150e6, "R": 10e6}
    for k in range(months):
        cash = principal[k] * 0.9
        for name in ("A", "B"):
            out[name]["interest"][k] = balance[name] * 6 / 1200
        for name in ("A", "B", "R"):
            paid = min(cash, balance[name])
            balance[name] -= paid
            cash -= paid
            out[name]["principal"][k] = paid
            out[name]["balance"][k] = balance[name]
        out["R"]["interest"][k] = interest[k] - out["IO"]["interest"][k] - out["A"]["interest"][k] - \
            out["B"]["interest"][k]
    return out


def average_life(principal):
    months = np.arange(1, len(principal) + 1)
    return float((months * principal).sum() / principal.sum() / 12)


def window(principal):
    """The first and last months a cent or more of principal is paid: a
    schedule worked out by subtraction leaves less than that in its last bits."""
    paid = np.nonzero(principal >= 0.005)[0]
    return int(paid[0]) + 1, int(paid[-1]) + 1


def printed_percent(balance, original, year):
    value = 100 * (original if year == 0 else (balance[12 * year - 1] if 12 * year <= len(balance) else 0.0)) / original
    return "*" if 0 < value < 0.5 else str(int(np.floor(value + 0.5)))


SEQUENTIAL = [("A", 194.5e6), ("B", 36e6), ("C", 96.5e6), ("D", 73e6)]
ACCRUAL = [("A", 194.5e6), ("B", 36e6), ("C", 96.5e6), ("Z", 73e6)]
LIBOR = [5.5, 6.0, 6.5, 7.0, 8.0, 9.0, 9.8, 10.5, 6.0]


def figures():
    """Each figure the tests cite, as they print it."""
    shown = {}
    at165 = psa_smms(165)
    seq = sequential(at165, SEQUENTIAL)
    shown["sequential A month 1 principal"] = f"{seq['A']['principal'][0]:.2f}"
    for psa in (0, 100, 165, 300):
        run = sequential(psa_smms(psa), SEQUENTIAL)
        for name, _ in SEQUENTIAL:
            first, last = window(run[name]["principal"])
            shown[f"sequential {name} at {psa} PSA"] = f"{average_life(run[name]['principal']):.4f} {first}-{last}"
    z = sequential(at165, ACCRUAL, accrual="Z")
    for name, _ in ACCRUAL:
        first, last = window(z[name]["principal"])
        shown[f"accrual {name} at 165 PSA"] = f"{average_life(z[name]['principal']):.4f} {first}-{last}"
    shown["accrual Z balance after month 12"] = f"{z['Z']['balance'][11]:.2f}"
    scheduled = scheduled_principal([psa_smms(90), psa_smms(300)])
    shown["PAC schedule months 1 and 2"] = f"{scheduled[0]:.2f} {scheduled[1]:.2f}"
    shown["PAC schedule in all"] = f"{scheduled.sum():.2f}"
    for psa in (0, 90, 165, 300, 500):
        run = scheduled_class(psa_smms(psa), scheduled, 243.8e6, 156.2e6)
        for name in ("P", "S"):
            first, last = window(run[name]["principal"])
            shown[f"PAC {name} at {psa} PSA"] = f"{average_life(run[name]['principal']):.4f} {first}-{last}"
    tac = scheduled_class(psa_smms(300), collateral(psa_smms(200))[1], 250e6, 150e6)
    shown["TAC at 300 PSA"] = f"{average_life(tac['P']['principal']):.4f} {average_life(tac['S']['principal']):.4f}"
    fl = floaters(at165, LIBOR)
    shown["floaters month 8 interest"] = f"{fl['FL']['interest'][7]:.2f} {fl['IFL']['interest'][7]:.2f}"
    st = strips(at165)
    shown["strips residual month 1 interest"] = f"{st['R']['interest'][0]:.2f}"
    shown["strips residual window"] = "%d-%d" % window(st["R"]["principal"])
    for psa in (0, 100, 165, 300):
        run = sequential(psa_smms(psa), SEQUENTIAL)
        for name, original in SEQUENTIAL:
            shown[f"decrement {name} at {psa} PSA"] = " ".join(
                printed_percent(run[name]["balance"], original, year) for year in range(0, 31, 5))
    return shown


# The figures as the tests print them.
EXPECTED = {
    'sequential A month 1 principal': '709923.49',
    'sequential A at 0 PSA': '14.1212 1-264',
    'sequential B at 0 PSA': '22.9125 264-285',
    'sequential C at 0 PSA': '25.7577 285-331',
    'sequential D at 0 PSA': '28.7039 331-357',
    'sequential A at 100 PSA': '4.9183 1-117',
    'sequential B at 100 PSA': '10.8767 117-145',
    'sequential C at 100 PSA': '15.7983 145-242',
    'sequential D at 100 PSA': '24.5987 242-357',
    'sequential A at 165 PSA': '3.4921 1-81',
    'sequential B at 165 PSA': '7.4992 81-100',
    'sequential C at 165 PSA': '11.2071 100-178',
    'sequential D at 165 PSA': '20.2827 178-357',
    'sequential A at 300 PSA': '2.3378 1-51',
    'sequential B at 300 PSA': '4.6518 51-61',
    'sequential C at 300 PSA': '6.8281 61-109',
    'sequential D at 300 PSA': '13.3735 109-357',
    'accrual A at 165 PSA': '2.9146 1-64',
    'accrual B at 165 PSA': '5.8708 64-77',
    'accrual C at 165 PSA': '7.8813 77-113',
    'accrual Z at 165 PSA': '16.0469 114-357',
    'accrual Z balance after month 12': '78667179.72',
    'PAC schedule months 1 and 2': '508169.52 569843.43',
    'PAC schedule in all': '243896875.51',
    'PAC P at 0 PSA': '15.9735 1-349',
    'PAC S at 0 PSA': '27.2605 292-357',
    'PAC P at 90 PSA': '7.2553 1-349',
    'PAC S at 90 PSA': '20.0620 104-357',
    'PAC P at 165 PSA': '7.2553 1-349',
    'PAC S at 165 PSA': '11.1554 1-357',
    'PAC P at 300 PSA': '7.2553 1-349',
    'PAC S at 300 PSA': '3.1275 1-357',
    'PAC P at 500 PSA': '4.9261 1-357',
    'PAC S at 500 PSA': '1.7740 1-37',
    'TAC at 300 PSA': '3.8998 8.5493',
    'floaters month 8 interest': '603125.00 0.00',
    'strips residual month 1 interest': '250000.00',
    'strips residual window': '302-357',
    'decrement A at 0 PSA': '100 90 75 52 18 0 0',
    'decrement B at 0 PSA': '100 100 100 100 100 0 0',
    'decrement C at 0 PSA': '100 100 100 100 100 70 0',
    'decrement D at 0 PSA': '100 100 100 100 100 100 0',
    'decrement A at 100 PSA': '100 47 0 0 0 0 0',
    'decrement B at 100 PSA': '100 100 87 0 0 0 0',
    'decrement C at 100 PSA': '100 100 100 58 1 0 0',
    'decrement D at 100 PSA': '100 100 100 100 100 44 0',
    'decrement A at 165 PSA': '100 23 0 0 0 0 0',
    'decrement B at 165 PSA': '100 100 0 0 0 0 0',
    'decrement C at 165 PSA': '100 100 67 0 0 0 0',
    'decrement D at 165 PSA': '100 100 100 97 45 16 0',
    'decrement A at 300 PSA': '100 0 0 0 0 0 0',
    'decrement B at 300 PSA': '100 8 0 0 0 0 0',
    'decrement C at 300 PSA': '100 100 0 0 0 0 0',
    'decrement D at 300 PSA': '100 100 81 26 8 2 0',
}


def main():
    found = figures()
    wrong = {name: (value, EXPECTED.get(name)) for name, value in found.items() if EXPECTED.get(name) != value}
    for name, (value, expected) in wrong.items():
        print(f"{name}: computed {value}, the tests have {expected}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())

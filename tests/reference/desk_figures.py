"""Reference computation of the worked example's desk figures.

Recomputes, in double with its own schedules and root searches (nothing of
the project is imported), the figures the desk tests expect for principal
100,000, rate 9.5, 300 months, required yield 8.37 and price 105,000:

- the program's annual model at its implied 13.3 % a year: average life,
  Macaulay and modified durations at 8.37, the yield at the price paid to two
  decimals (8.36) and its bond equivalent;
- the monthly CPR/PSA model: the implied CPR and PSA, each root printed with
  extra digits beside its rounding, and the average life at the rounded CPR;
  then the same at a net rate of 9 and an age of 24 months;
- the monthly model's flows month by month: the balance and the flow at a
  few months, to the cent, of the worked example at 6 CPR and (aged 12) at
  100 PSA, of a 360-month loan passing 9 % on, aged 3, at 250 PSA, and of a
  65-month 7.25 % loan at 17.5 CPR.

The inputs the program holds as singles (the rates, the yield, the trial) are
taken as numpy float32 and widened, as the program does. Run it with
`python3 tests/reference/desk_figures.py`; it exits 1 if a figure shown to
the tests' decimals differs from theirs.
"""

import sys

import numpy as np

PRINCIPAL, RATE, MONTHS, PRICE = 100000.0, 9.5, 300, 105000.0
REQUIRED = float(np.float32(8.37))  # 8.369999885559082
IMPLIED_ANNUAL = 13.3                # the program's implied prepayment
MONTH = np.arange(1, MONTHS + 1)


def monthly_rate(percent):
    """The program's monthly rate: percent / 1200 divided in single, widened."""
    return float(np.float32(percent) / np.float32(1200))


def payment(balance, i, months):
    return balance * i / (1.0 - (1.0 + i) ** -months)


def annual_schedule(trial):
    """Level payment re-levelled each year; trial % of the balance prepaid at
    each year end. 300 months are 25 whole years, so no month is left over."""
    i, share = monthly_rate(RATE), float(np.float32(trial) / np.float32(100))
    flows, principal = np.zeros(MONTHS), np.zeros(MONTHS)
    balance = PRINCIPAL
    for k in range(MONTHS):
        if k % 12 == 0:
            level = payment(balance, i, MONTHS - k)
        repaid = level - i * balance
        if k % 12 == 11:
            repaid += share * (balance - repaid)
        flows[k], principal[k] = i * balance + repaid, repaid
        balance -= repaid
    return flows, principal


def monthly_schedule(speed, psa, net=RATE, age=0, loan=(PRINCIPAL, RATE, MONTHS), balances=None):
    """Each month re-amortised over the months left; SMM of the balance after
    the scheduled principal prepaid; the net rate passed on. `balances`, when
    given, receives the balance at each month's end."""
    principal_balance, rate, months = loan
    coupon, passed = monthly_rate(rate), monthly_rate(net)
    flows, principal = np.zeros(months), np.zeros(months)
    balance = principal_balance
    for k in range(months):
        cpr = 6.0 * speed / 100.0 * min(age + k + 1, 30) / 30.0 if psa else speed
        smm = 1.0 - (1.0 - min(cpr / 100.0, 1.0)) ** (1.0 / 12.0)
        scheduled = payment(balance, coupon, months - k) - coupon * balance
        repaid = balance if k == months - 1 else scheduled + smm * (balance - scheduled)
        flows[k], principal[k] = passed * balance + repaid, repaid
        balance -= repaid
        if balances is not None:
            balances.append(balance)
    return flows, principal


def discounted(flows, percent):
    return flows / (1.0 + percent / 1200.0) ** MONTH


def average_life(principal):
    return np.sum(MONTH * principal) / np.sum(principal) / 12.0


def macaulay(flows, percent):
    values = discounted(flows, percent)
    return np.sum(MONTH * values) / np.sum(values) / 12.0


def root(f, low, high):
    """Bisection of a sign change of f on [low, high] down to the doubles."""
    f_low = f(low)
    while True:
        middle = (low + high) / 2.0
        if middle in (low, high):
            return middle
        if (f(middle) > 0.0) == (f_low > 0.0):
            low = middle
        else:
            high = middle


def half_up(x, decimals):
    scale = 10.0 ** decimals
    return np.floor(x * scale + 0.5) / scale


def implied(psa, net, age, highest):
    """The speed at which the price at the required yield is the price paid."""
    def gap(speed):
        return np.sum(discounted(monthly_schedule(speed, psa, net, age)[0], REQUIRED)) - PRICE
    return root(gap, 0.0, highest)


def show(label, value, decimals, expected, note=""):
    """Prints the figure unrounded and to the tests' decimals; True if theirs."""
    shown = f"{value:.{decimals}f}"
    verdict = "ok" if shown == expected else f"DIFFERS from the tests' {expected}"
    print(f"  {label:<36} {value:12.6f} {shown:>6}  {verdict}{note}")
    return shown == expected


def from_turn(root_value, decimals):
    """How far a root lies from the nearest half step, where its rounding turns."""
    step = 10.0 ** -decimals
    turn = (np.floor(root_value / step) + 0.5) * step
    turn = min(turn - step, turn, key=lambda t: abs(root_value - t))
    return f", root {root_value - turn:+.6f} from {turn:.{decimals + 1}f}"


def annual_figures():
    print(f"Program's annual model at {IMPLIED_ANNUAL} %:")
    flows, principal = annual_schedule(IMPLIED_ANNUAL)
    duration = macaulay(flows, REQUIRED)
    irr = root(lambda y: np.sum(discounted(flows, y)) - PRICE, 0.0, 100.0)
    bond_equivalent = 2.0 * ((1.0 + half_up(irr, 2) / 1200.0) ** 6 - 1.0) * 100.0
    return [show("average life", average_life(principal), 2, "6.45"),
            show("Macaulay duration at 8.37", duration, 3, "4.397"),
            show("modified duration", duration / (1.0 + REQUIRED / 1200.0), 2, "4.37"),
            show("yield at the price paid", irr, 2, "8.36"),
            show("bond equivalent of the yield shown", bond_equivalent, 2, "8.51")]


def monthly_figures(net, age, cpr_text, psa_text, life_text):
    print(f"Monthly model, net rate {net}, age {age}:")
    cpr = implied(False, net, age, 100.0)
    psa = implied(True, net, age, 5000.0)
    life = average_life(monthly_schedule(half_up(cpr, 2), False, net, age)[1])
    return [show("implied CPR", cpr, 2, cpr_text, from_turn(cpr, 2)),
            show("implied PSA", psa, 1, psa_text, from_turn(psa, 1)),
            show(f"average life at {half_up(cpr, 2):.2f} CPR", life, 2, life_text)]


# label, speed, PSA or CPR, net rate, age, (principal, rate, months), and for
# some months the balance at its end and its flow as the tests show them.
FLOW_CASES = (
    ("6 CPR", 6.0, False, RATE, 0, (PRINCIPAL, RATE, MONTHS),
     {1: ("99404.09", "1387.58"), 12: ("93033.33", "1306.47"), 60: ("68789.62", "1000.14"),
      299: ("185.51", "188.91")}),
    ("100 PSA, age 12", 100.0, True, RATE, 12, (PRINCIPAL, RATE, MONTHS),
     {1: ("99698.86", "1092.81"), 12: ("95307.23", "1236.29"), 60: ("70657.90", "1027.30"),
      299: ("190.55", "194.04")}),
    ("250 PSA, net 9, age 3, 360 months", 250.0, True, 9.0, 3, (PRINCIPAL, RATE, 360),
     {1: ("99782.68", "967.32"), 12: ("94647.10", "1383.19"), 60: ("50300.58", "1110.07"),
      359: ("7.60", "7.86")}),
    ("17.5 CPR, 7.25 % over 65 months", 17.5, False, 7.25, 0, (PRINCIPAL, 7.25, 65),
     {1: ("97169.05", "3435.12"), 12: ("69596.05", "2688.05"), 60: ("3499.87", "780.79"),
      64: ("664.43", "689.98")}),
)


def flow_figures():
    checks = []
    for label, speed, psa, net, age, loan, months in FLOW_CASES:
        print(f"Monthly model's flows at {label}:")
        balances = []
        flows = monthly_schedule(speed, psa, net, age, loan, balances)[0]
        for month, (balance, flow) in months.items():
            checks.append(show(f"balance at the end of month {month}", balances[month - 1], 2, balance))
            checks.append(show(f"flow of month {month}", flows[month - 1], 2, flow))
    return checks


def main():
    checks = (annual_figures() + monthly_figures(RATE, 0, "11.73", "259.6", "6.68")
              + monthly_figures(9.0, 24, "1.17", "19.6", "15.27") + flow_figures())
    return 0 if all(checks) else 1


if __name__ == "__main__":
    sys.exit(main())

"""One loan: analyse and year_end_balances."""

import numpy as _np

from . import _zembranox
from ._arguments import _REQUIRED, _given, _terms


def analyse(principal, rate, months, yield_=_REQUIRED, price=_REQUIRED, net_rate=None, age=0, desk=False, **terms):
    """Analyse one loan and return every figure by name.

        >>> loan = zembranox.analyse(100000, 9.5, 300, 8.37, 105000)
        >>> loan["outcome"], loan["implied_prepay"], loan["message"]
        ('result', 13.3, None)

    Each term is an int, a float or a str, read exactly as the entry field of
    the interactive program would take it: a float from its shortest decimal
    (8.37 is "8.37"), a str as it is written. Nothing is rounded to fit. The
    required yield is yield_, or yield as a keyword, so that a row of a frame
    goes in as it is: analyse(**row).

    The keys of the dict, in order: principal, rate, months, yield, price (the
    arguments as given), payment, yield_no_prepay, yield_two_payments,
    outcome, implied_prepay, trials, message (None when there is nothing to
    say), trial_list (one {"rate", "yield"} per trial whose yield is known, in
    the order of the search) and year_end_balances (one {"year", "balance"}
    per whole year under the implied prepayment; empty without a result). A
    figure never computed is None.

    With desk=True the optional net_rate (the net coupon passed on, read like
    the rate; None: the rate itself) and age (whole months before the first
    month, up to 3 digits; None or 0: new loans) are read too, a value their
    fields cannot hold making the loan "invalid" like any term; the dict then
    holds net_rate and age after price, and after message the desk columns:
    average_life, modified_duration, bond_equivalent_yield (the program's
    annual model at the implied prepayment, only with a result), implied_cpr,
    implied_psa, average_life_cpr (the standard monthly model, for every loan
    the entry checks pass), each rounded as the batch tool writes it, and
    desk_message, the reason a speed was not found (None otherwise). Without
    desk=True, net_rate and age must be left as they are (ValueError).

    outcome is one of OUTCOMES: "result", "yield-unattainable",
    "unable-to-solve", "irr-exceeds-limit", "arithmetic-failure", "refused",
    "invalid". Terms are a matter of the loan, not of the call: a value the
    entry field cannot hold gives outcome "invalid" (message "column rate: more
    decimals than the field holds"), terms the entry checks refuse give
    "refused" with the check's reason; neither raises.

    Raises TypeError for an argument that is not an int, float or str (None, a
    bool, a list), for a term missing or given twice, and ValueError for a NaN
    or an infinite float.
    """
    yield_ = _terms("analyse", yield_, price, terms)
    if not isinstance(desk, (bool, _np.bool_)):
        raise TypeError(f"desk must be True or False, not {type(desk).__name__}")
    figures = _zembranox.analyse(principal, rate, months, yield_, price, net_rate, age, bool(desk))
    for name in ("message", "desk_message"):
        if figures.get(name) == "":
            figures[name] = None
    return figures


def year_end_balances(principal, rate, months, yield_=_REQUIRED, price=_REQUIRED, speed=_REQUIRED, **terms):
    """The year-end balances of a loan run off at `speed` percent a year.

    The terms are read as analyse() reads them and must pass its checks; speed
    is an annual prepayment rate from 0 to 100. Returns a list of {"year",
    "balance"}, one per whole year until the loan is paid off. Raises
    ValueError for terms that cannot be read or are refused, or a speed out of
    range; TypeError for a wrong type or a missing argument.
    """
    yield_ = _terms("year_end_balances", yield_, price, terms)
    _given("year_end_balances", speed=speed)
    return _zembranox.year_end_balances(principal, rate, months, yield_, price, speed)

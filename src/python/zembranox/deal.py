"""CMO deals: the tranches of a structured deal paid from its collateral's
flows by the deal's rules, at any speed the standard formulas take.

    >>> from zembranox import deal
    >>> textbook = {"collateral": {"balance": 400e6, "gross": 8.125, "net": 7.5, "wam": 357, "age": 3},
    ...             "tranches": [{"name": "A", "balance": 194.5e6, "coupon": 7.5, "type": "sequential"},
    ...                          {"name": "B", "balance": 205.5e6, "coupon": 7.5, "type": "sequential"}]}
    >>> first = deal.flows(textbook, speed="165 PSA").loc[0]
    >>> first["tranche"], round(first["principal"], 2), first["interest"]
    ('A', 709923.49, 1215625.0)

A deal is a dict in the shape of a deal file (docs/deals.md gives every
field), or the path of such a JSON file. A speed is text such as "165 PSA",
"6 CPR" or "0.5 SMM", or a sequence of monthly SMMs in percent (the last
carries on). Balances and flows are in the deal's dollars; average lives in
years from the deal's start; prices clean per 100 of a tranche's original
balance (an IO's notional), yields bond-equivalent, both at the collateral's
settle and delay.

A deal or a question that cannot be answered raises ValueError with the
reason, naming the tranche at fault; a wrong type raises TypeError. The
reading, the checks and the arithmetic are in C++, and every function here
is plain Python around them, so each pickles.
"""

import json
import numbers
import os
from typing import NamedTuple

import pandas as pd

from ._zembranox import deal_rows as _deal_rows

__all__ = ["flows", "summary", "decrement_table", "DecrementTable", "FLOW_COLUMNS", "SUMMARY_COLUMNS"]

FLOW_COLUMNS = ("speed", "month", "tranche", "balance", "principal", "interest", "accrued", "cash_flow")
SUMMARY_COLUMNS = ("speed", "tranche", "average_life", "first_month", "last_month")
_MONTHS = ("month", "first_month", "last_month")


def _plain(value):
    """A numpy number as the Python number json writes."""
    if hasattr(value, "item"):
        return value.item()
    raise TypeError(f"a deal holds numbers, text, lists and dicts, not {type(value).__name__}")


def _deal_text(deal):
    """The deal file's JSON: the dict's, or the file's."""
    if isinstance(deal, dict):
        try:
            return json.dumps(deal, default=_plain, allow_nan=False)
        except ValueError:
            raise ValueError("a deal's numbers must be finite: NaN and infinity are no balance or rate") from None
    if isinstance(deal, (str, os.PathLike)):
        with open(deal, encoding="utf-8") as file:
            return file.read()
    raise TypeError(f"a deal is a dict or the path of its JSON file, not {type(deal).__name__}")


def _speed_text(speed):
    if isinstance(speed, str):
        return speed
    if hasattr(speed, "__iter__") and all(isinstance(smm, numbers.Real) for smm in speed):
        return ";".join(repr(float(smm)) for smm in speed) + ";"
    raise TypeError(f"a speed is text such as '165 PSA' or a sequence of monthly SMMs, not {speed!r}")


def _speed_texts(speeds):
    if isinstance(speeds, str) or not hasattr(speeds, "__iter__"):
        speeds = [speeds]
    return [_speed_text(speed) for speed in speeds]


def _quotes(quotes, name):
    if quotes is None:
        return {}
    if not isinstance(quotes, dict):
        raise TypeError(f"{name} maps tranche names to numbers, not {type(quotes).__name__}")
    return {str(tranche): float(value) for tranche, value in quotes.items()}


def _answer(deal, answer, speeds, prices=None, yields=None):
    """The answer as a dict of columns: each figure's values, each text column's texts."""
    rows = _deal_rows(_deal_text(deal), answer, speeds, _quotes(prices, "prices"), _quotes(yields, "yields"))
    columns = {}
    for name, decimals, texts, values in zip(rows["columns"], rows["decimals"], rows["texts"], rows["values"]):
        columns[name] = texts if decimals < 0 else values
    return columns, rows


def _frame(columns):
    frame = pd.DataFrame(columns)
    for name in _MONTHS:
        if name in frame:
            frame[name] = frame[name].astype("Int64")
    return frame


def flows(deal, speed):
    """Each tranche's flows month by month at one speed: a DataFrame.

    Columns: speed (the text), month, tranche, balance (after the month; an
    IO's notional), principal, interest (paid), accrued (added to an accrual
    class's balance instead of paid) and cash_flow (principal and interest),
    a row per tranche each month, in the deal's order, for every month the
    collateral has a balance.
    """
    columns, _ = _answer(deal, "flows", [_speed_text(speed)])
    return _frame(columns)


def summary(deal, speeds, prices=None, yields=None):
    """Per speed and tranche, when it pays: a DataFrame.

    Columns: speed, tranche, average_life (years from the deal's start,
    weighted by principal paid: a Z's accretion is not paid, its payment
    later is; an IO's by its notional's run-off), first_month and last_month
    of principal (<NA> with none). `prices` or `yields` map tranche names to
    a clean price per 100 or a bond-equivalent yield; with either, the
    columns of zembranox.standard.price_yield follow (but its average life
    from settlement), empty for a tranche not priced, and "message" says why
    a tranche's figures could not be worked out ("" where they were).
    """
    columns, _ = _answer(deal, "summary", _speed_texts(speeds), prices, yields)
    return _frame(columns)


class DecrementTable(NamedTuple):
    """percent: the balances as printed, a row per (tranche, year), a column
    per speed; average_life: years, a row per tranche, a column per speed."""
    percent: pd.DataFrame
    average_life: pd.DataFrame


def decrement_table(deal, speeds):
    """The deal's decrement table as prospectuses print it.

    Each tranche's balance at each anniversary of the deal's start, year 0
    first, as a whole percent of its original (an accrual class's may pass
    100; "*" for above 0 and below 0.5), at each speed, to the first year
    every balance is gone; and each tranche's average life at each speed.
    A tranche without a balance (a residual of interest alone) is left out.
    """
    columns, rows = _answer(deal, "decrement", _speed_texts(speeds))
    shown = rows["columns"][2:]
    table = pd.DataFrame(columns)
    life = (table["year"] == "average life").to_numpy()
    percent = table[~life].astype({"year": "int64"}).set_index(["tranche", "year"])
    average_life = pd.DataFrame(dict(zip(rows["columns"], rows["values"])))[shown][life]
    average_life.index = pd.Index(table["tranche"][life], name="tranche")
    percent.columns.name = average_life.columns.name = "speed"
    return DecrementTable(percent, average_life)


def _notional_tranches(deal):
    """The names of the deal's IO strips, whose balances are notionals."""
    read = json.loads(_deal_text(deal))
    return {t.get("name") for t in read.get("tranches", [])
            if isinstance(t, dict) and str(t.get("type", "")).strip().lower() == "io"}


def _tranche_oas(deal, tranche, computation, value, curve, model, prepayment, paths, seed, mortgage_spread,
                 mortgage_tenor, shift_bp, key_rates):
    from ._zembranox import tranche_oas
    from .rates import Curve, HullWhite, RefinanceModel

    if not isinstance(curve, Curve):
        raise TypeError("curve: a zembranox.rates.Curve, as curve_from_par, curve_from_zero or read_curve make")
    if not isinstance(model, HullWhite):
        raise TypeError("model: a zembranox.rates.HullWhite")
    if not isinstance(prepayment, (RefinanceModel, str)):
        raise TypeError("prepayment: a zembranox.rates.RefinanceModel, or a speed such as \"150 PSA\"")
    refinance = prepayment.parameters if isinstance(prepayment, RefinanceModel) else None
    speed = prepayment if isinstance(prepayment, str) else ""
    return tranche_oas(_deal_text(deal), str(tranche), computation, float(value), curve._compiled, model.a,
                       model.sigma, int(paths), int(seed), float(mortgage_tenor), float(mortgage_spread), refinance,
                       speed, float(shift_bp), [float(t) for t in key_rates])


def oas(deal, tranche, price, curve, model, prepayment, paths=1024, seed=1, mortgage_spread=1.7,
        mortgage_tenor=10.0, shift_bp=25.0, key_rates=()):
    """A tranche's option-adjusted spread at its clean price (per 100 of its original balance, an IO's
    notional) at the collateral's settle and delay, as zembranox.standard.oas gives a pool's: on each of
    the model's paths the collateral's borrowers prepay by the path's mortgage rates and the deal's
    rules divide the flows. A dict of oas, z_spread, option_cost, effective_duration,
    effective_convexity and std_error, and a key_rate_<tenor> for each of key_rates. A floater's index
    is the deal's on every path."""
    return _tranche_oas(deal, tranche, "oas", price, curve, model, prepayment, paths, seed, mortgage_spread,
                        mortgage_tenor, shift_bp, key_rates)


def price_at_oas(deal, tranche, oas, curve, model, prepayment, paths=1024, seed=1, mortgage_spread=1.7,
                 mortgage_tenor=10.0):
    """A tranche's price at an OAS (basis points), as oas takes it: a dict of price (clean) and accrued,
    per 100 of its original balance, and std_error of the price."""
    return _tranche_oas(deal, tranche, "price", oas, curve, model, prepayment, paths, seed, mortgage_spread,
                        mortgage_tenor, 25.0, ())


__all__ += ["oas", "price_at_oas"]

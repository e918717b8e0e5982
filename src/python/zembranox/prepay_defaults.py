"""What a pool has prepaid, and what defaults do, by the market's standard.

    >>> from zembranox import standard
    >>> round(standard.historical_speed(9.5, 359, 344, 0.85150625, 0.84732282, age=16)["psa"], 2)
    150.0

historical_speed and period_speed read published pool factors; default_flows
runs a pool month by month under a prepayment speed and a default
assumption. The arguments carry the standard's terms in snake case: wac (the
gross coupon, percent), original_term, wam and age (months), start_factor and
end_factor. Each function takes single values or the columns of a frame; the
arithmetic is the engine's, in C++.
"""

import numbers

import numpy as np
import pandas as pd

from . import _zembranox
from ._arguments import _aligned

__all__ = ["historical_speed", "period_speed", "default_flows", "SPEED_COLUMNS", "PERIOD_COLUMNS", "FLOW_COLUMNS"]

SPEED_COLUMNS = ("scheduled_factor", "amortization", "prepayment", "smm", "cpr", "psa", "abs", "verdict", "message")
PERIOD_COLUMNS = ("months", "pools_used", "pools_left_out", "actual_balance", "scheduled_balance", "smm", "cpr",
                  "psa", "verdict", "message")
FLOW_COLUMNS = ("month", "performing_balance", "new_defaults", "foreclosure", "expected_amortization",
                "actual_amortization", "voluntary_prepayment", "amortization_from_defaults", "liquidated_balance",
                "recovery", "loss", "expected_interest", "interest_lost", "actual_interest", "principal_paid",
                "interest_paid", "cash_flow")

# Balances at a month's end: their sum over the months means nothing.
_POOL_COLUMNS = ("wac", "original_term", "wam", "age", "start_factor", "end_factor")


def _column(values, name):
    """A float column; None and pandas' missing values become NaN."""
    if values is None:
        return np.array(np.nan)
    try:
        return np.asarray(pd.to_numeric(pd.Series(np.atleast_1d(values), dtype=object), errors="raise"),
                          dtype=float).reshape(np.shape(values))
    except (TypeError, ValueError) as error:
        raise TypeError(f"{name} must hold numbers: {error}") from None


def _programmes(values, count):
    """Each pool's programme name, "" where it has none."""
    cells = np.broadcast_to(np.asarray(values if values is not None else "", dtype=object), (count,))
    return ["" if cell is None or (isinstance(cell, float) and np.isnan(cell)) else str(cell) for cell in cells]


def historical_speed(wac, original_term, wam, start_factor, end_factor, age=None, months=1, original_maturity=None,
                     net_coupon=None, programme=None):
    """What a pool prepaid between two factors `months` apart.

    Returns, for single values, a dict of SPEED_COLUMNS: the scheduled factor
    (start_factor amortised over the months at the WAC), the amortisation and
    prepayment as factors, the SMM (the period's average), CPR, PSA (found by
    iteration at the loans' own age; None without an age) and ABS (percent),
    a verdict and a message. With columns (a Series, an array) it returns a
    DataFrame, a row per pool, under the first Series' index.

    A row that cannot give a speed never raises: its verdict says why
    (factor-rose, no-start-factor for a missing or 0 first factor,
    bad-end-factor, paid-off, below-schedule, bad-terms) and its figures are
    NaN. Call it on a frame's columns with historical_speed(**frame[columns]).

    Where the record lacks a figure the market's generic assumptions fill it:
    a wac of None is net_coupon plus the programme's servicing ("GNMA I"
    0.50, "GNMA II" 0.75, "FNMA" and "FHLMC" 0.65); with original_maturity
    (the loans' term at origination, 360 or 180) an age of None is the
    calculated loan age, and an age that with the WAM overruns it is cut to it.
    """
    names = ("wac", "original_term", "wam", "age", "start_factor", "end_factor", "months", "original_maturity",
             "net_coupon", "programme")
    index, aligned = _aligned("historical_speed", dict(zip(names, (wac, original_term, wam, age, start_factor,
                                                                   end_factor, months, original_maturity, net_coupon,
                                                                   programme))))
    programme = aligned.pop("programme")
    numeric = [_column(value, name) for name, value in aligned.items()]
    shape = np.broadcast_shapes(*(np.shape(c) for c in numeric), np.shape(programme) if programme is not None else ())
    columns = [np.broadcast_to(c, shape) for c in numeric]
    scalar = shape == ()
    flat = [np.ascontiguousarray(c, dtype=float).ravel() for c in columns]
    out = _zembranox.historical_speed(flat, _programmes(programme, flat[0].size))
    if scalar:
        return {name: _scalar(out[name][0]) for name in SPEED_COLUMNS}
    return pd.DataFrame({name: out[name] for name in SPEED_COLUMNS}, index=index)


def _scalar(value):
    if isinstance(value, str):
        return value
    return None if np.isnan(value) else float(value)


def period_speed(pools, months=1, by=None):
    """The speed of a group of pools over `months` months.

    `pools` is a DataFrame with the columns wac, original_term, wam, age,
    start_factor, end_factor and optionally original_face to weigh them (1
    for every pool when the column is absent; a pool whose face is NaN or
    None is left out, its verdict "no-face"), and original_maturity,
    net_coupon and programme for the
    generic assumptions, as historical_speed reads them. The SMM and CPR come from the group's actual balance at the
    period's end against its scheduled one; the PSA by iteration, each pool at
    its own age (None when a pool used has no age), never as an average of
    the pools' PSAs. Pools absent at the start, or whose factors cannot be, are
    left out; "pool_verdicts" says each pool's verdict under the frame's index.

    Returns a dict of PERIOD_COLUMNS and pool_verdicts; with `by` (a column
    name) a DataFrame of PERIOD_COLUMNS, a row per group.
    """
    if not isinstance(pools, pd.DataFrame):
        raise TypeError("pools must be a DataFrame")
    if isinstance(months, bool) or not isinstance(months, numbers.Integral):
        raise TypeError("months must be a whole number")
    if by is not None:
        rows = {key: {k: v for k, v in period_speed(group, months).items() if k != "pool_verdicts"}
                for key, group in pools.groupby(by, sort=False)}
        return pd.DataFrame.from_dict(rows, orient="index", columns=list(PERIOD_COLUMNS)).rename_axis(by)
    missing = [name for name in _POOL_COLUMNS if name not in pools.columns]
    if missing:
        raise ValueError("pools lacks the column" + ("s " if len(missing) > 1 else " ") + ", ".join(missing))
    def optional(name, default):
        return pools[name].to_numpy() if name in pools.columns else np.full(len(pools), default, dtype=object)

    columns = ([_column(optional("original_face", 1.0), "original_face")] +
               [_column(pools[n].to_numpy(), n) for n in _POOL_COLUMNS] +
               [_column(optional(n, None), n) for n in ("original_maturity", "net_coupon")])
    flat = [np.ascontiguousarray(c, dtype=float).ravel() for c in columns]
    out = _zembranox.period_speed(flat, _programmes(optional("programme", None), len(pools)), int(months))
    result = {name: _scalar(out[name]) if name not in ("months", "pools_used", "pools_left_out") else out[name]
              for name in PERIOD_COLUMNS}
    result["pool_verdicts"] = pd.Series(list(out["pool_verdicts"]), index=pools.index, name="verdict", dtype=object)
    return result


def _text(value, what, example):
    if not isinstance(value, str):
        raise ValueError(f"{what} must be text such as {example}, not {value!r}")
    return value


def _number(value, name):
    """A term of default_flows as a float; ValueError naming it when it is missing."""
    if value is None or (pd.api.types.is_scalar(value) and pd.isna(value)):
        raise ValueError(f"{name}: missing")
    return float(value)


def _flows(balance, wac, wam, prepayment, default, lag, severity, net_coupon, age, advanced):
    out = _zembranox.default_flows(_number(balance, "balance"), _number(wac, "wac"),
                                  _number(wac if net_coupon is None else net_coupon, "net_coupon"),
                                  _number(wam, "wam"), _number(age, "age"), _text(prepayment, "prepayment", "150 PSA"),
                                  _text(default, "default", "100 SDA"), _number(lag, "lag"),
                                  _number(severity, "severity"), bool(advanced))
    frame = pd.DataFrame({name: out[name] for name in FLOW_COLUMNS})
    frame["month"] = frame["month"].astype("int64")
    return frame, out["totals"]


def default_flows(balance, wac, wam, prepayment="0 SMM", default="0 MDR", lag=0, severity=0.0, net_coupon=None,
                  age=0, advanced=True, totals=False):
    """The month-by-month flows of a pool some of whose loans default.

    prepayment is text such as "150 PSA", "6 CPR" or "1 SMM"; default such as
    "100 SDA", "2 CDR" or "1 MDR"; lag the months from default to
    liquidation; severity the percent of the defaulted balance lost; advanced
    whether the servicer advances principal and interest. The PSA ramp and
    the SDA curve read the loans' age plus the month.

    Returns a DataFrame of FLOW_COLUMNS, a row per month, with the cumulative
    default and loss rates (percent of the balance) in frame.attrs. With
    totals=True, a dict of the months, the flows' sums (not the balances')
    and the two rates instead. With
    columns for arguments, one frame for all pools with a "pool" column (the
    first Series' index label); with totals=True a frame of totals, a row per
    pool. Raises ValueError for terms no pool has, naming the term.
    """
    arguments = (balance, wac, wam, prepayment, default, lag, severity, net_coupon, age, advanced)
    if all(np.ndim(value) == 0 for value in arguments):
        frame, sums = _flows(*arguments)
        if totals:
            return sums
        frame.attrs.update(cumulative_default_rate=sums["cumulative_default_rate"],
                           cumulative_loss_rate=sums["cumulative_loss_rate"])
        return frame
    names = ("balance", "wac", "wam", "prepayment", "default", "lag", "severity", "net_coupon", "age", "advanced")
    index, aligned = _aligned("default_flows", dict(zip(names, arguments)))
    arguments = tuple(aligned.values())
    count = max(np.size(value) for value in arguments)
    labels = list(index) if index is not None else list(range(count))
    cells = [list(np.broadcast_to(np.asarray(value, dtype=object), (count,))) for value in arguments]
    if totals:
        rows = [default_flows(*(cell[i] for cell in cells), totals=True) for i in range(count)]
        return pd.DataFrame(rows, index=index)
    frames = []
    for i, label in enumerate(labels):
        frame, _ = _flows(*(cell[i] for cell in cells))
        frames.append(frame.assign(pool=label)[["pool", *FLOW_COLUMNS]])
    return pd.concat(frames, ignore_index=True)

"""The desk: desk_figures, implied_cpr and implied_psa of one loan or of
columns of loans, and price_yield_table."""

import numbers as _numbers
from typing import NamedTuple as _NamedTuple

import numpy as _np
import pandas as _pd

from . import _zembranox
from ._arguments import _REQUIRED, _aligned, _cells, _column_positions, _given, _terms, _texts, _threads
from ._zembranox import DESK_INPUT_COLUMNS, TERM_COLUMNS


def desk_figures(principal, rate=_REQUIRED, months=_REQUIRED, yield_=_REQUIRED, price=_REQUIRED, speed=_REQUIRED,
                 model="annual", net_rate=None, age=0, at_yield=None, jobs=None, **terms):
    """The desk's figures for one loan at one prepayment speed, or for columns of loans.

        >>> figures = zembranox.desk_figures(100000, 9.5, 300, 8.37, 105000, 13.3)
        >>> figures["yield_at_price"], round(figures["average_life"], 2)
        (8.36, 6.45)

    The terms, net_rate and age are read as analyse(..., desk=True) reads
    them, and must be ones the engine can compute (any life from 1 to 360
    months, any price above 0): a term it refuses raises ValueError with the
    reason. speed is a number in the convention of model, in any case:
    "annual" (the program's own: a share of the balance prepaid at each year
    end, percent, 0 to 100; reads neither net_rate nor age), "cpr" (a constant
    annual rate prepaid month by month, 0 to 100) or "psa" (percent of the PSA
    ramp, 0 or above). at_yield is the yield the price and durations are taken
    at, percent a year compounded monthly; None for the required yield.

    Returns a dict: yield_at_price (the yield at the price paid, two
    decimals, as the search takes a trial's; None when it has none in the
    search's limits), price (dollars at at_yield), price_percent (the same,
    percent of the balance), average_life, macaulay_duration,
    modified_duration (years) and bond_equivalent_yield (percent, of
    yield_at_price; None with it). The figures but the yield are unrounded.

    Columns (a Series, an array or a list for any term, net_rate, age, speed
    or at_yield, or a DataFrame with the term columns in place of principal)
    give a DataFrame of the same figures, one row a loan, computed in C++ on
    `jobs` threads as analyse_frame computes; a column "message" says why a
    row has none (a cell that cannot be read, what the engine refuses), NaN
    otherwise. A NaN at_yield is the row's required yield.

    Raises TypeError for a wrong type (a str speed, a bool), ValueError for
    what the engine refuses, ArithmeticError when the loan's arithmetic
    overflows.
    """
    yield_ = _terms("desk_figures", yield_, price, terms, principal)
    model = _model(model)
    _given("desk_figures", speed=speed)
    loans = _loan_columns("desk_figures", principal, rate, months, yield_, price, net_rate, age,
                          {"speed": speed, "at_yield": at_yield})
    if loans is None:
        _given("desk_figures", rate=rate, months=months)
        return _zembranox.desk_figures(principal, rate, months, yield_, price, speed, model, net_rate, age, at_yield)
    index, columns, desk_inputs, others = loans
    speeds = _numbers_of("speed", others["speed"])
    at_yields = None if at_yield is None else _numbers_of("at_yield", others["at_yield"])
    figures = _zembranox.desk_figure_columns(columns, desk_inputs, model, speeds, at_yields, _threads(jobs))
    texts = _texts(len(index), figures.pop("message_rows"), figures.pop("messages"))
    return _pd.DataFrame({**figures, "message": texts}, index=index)


def implied_cpr(principal, rate=_REQUIRED, months=_REQUIRED, yield_=_REQUIRED, price=_REQUIRED, net_rate=None, age=0,
                jobs=None, **terms):
    """The CPR at which the loan, bought at its price, yields the required yield.

        >>> zembranox.implied_cpr(100000, 9.5, 300, 8.37, 105000)
        {'speed': 11.73, 'verdict': 'found', 'message': None}

    The standard monthly model, to 0.01 CPR within 0 to 100. The terms are
    read as desk_figures reads them. Returns a dict: speed (None when none was
    found), verdict ("found", "below-range", "above-range", "every-speed" or
    "no-speed") and message (why none was found; None when one was).

    Columns (a Series, an array or a list for any term, or a DataFrame with
    the term columns, and net_rate and age where it has them, in place of
    principal) give a DataFrame with the columns speed (float64, NaN where
    none was found), verdict (a categorical of those verdicts and "invalid",
    for a row the engine could not take) and message (NaN where there is
    nothing to say), one row a loan, on `jobs` threads:

        >>> book = pandas.DataFrame({"principal": 100000, "rate": 9.5, "months": 300,
        ...                          "yield": [8.37, 9.5, "x"], "price": [105000, 100000, 105000]})
        >>> zembranox.implied_cpr(book)[["speed", "verdict"]]
           speed      verdict
        0  11.73        found
        1    NaN  every-speed
        2    NaN      invalid
    """
    return _implied("implied_cpr", "cpr", principal, rate, months, yield_, price, net_rate, age, jobs, terms)


def implied_psa(principal, rate=_REQUIRED, months=_REQUIRED, yield_=_REQUIRED, price=_REQUIRED, net_rate=None, age=0,
                jobs=None, **terms):
    """The PSA speed at which the loan, bought at its price, yields the required yield.

    The standard monthly model, to 0.1 PSA within 0 to 5,000; as implied_cpr
    otherwise, for one loan or for columns of them.
    """
    return _implied("implied_psa", "psa", principal, rate, months, yield_, price, net_rate, age, jobs, terms)


class PriceYieldTable(_NamedTuple):
    """A price/yield table and the figures under it, one column per speed.

    yields             DataFrame: index "price" (percent of the balance),
                       columns the speeds (named for the model); the yield at
                       each price and speed, NaN where none was found
    average_life       Series by speed, years
    modified_duration  Series by speed, years at the required yield
    decrement          DataFrame: index "year" (1 to months // 12), columns the
                       speeds; the year-end balance, percent of the principal
    """
    yields: _pd.DataFrame
    average_life: _pd.Series
    modified_duration: _pd.Series
    decrement: _pd.DataFrame


def price_yield_table(principal, rate, months, yield_=_REQUIRED, price=_REQUIRED, speeds=None, prices=None,
                      model="cpr", net_rate=None, age=0, **terms):
    """The price/yield table of one loan: a PriceYieldTable of pandas objects.

        >>> table = zembranox.price_yield_table(100000, 9.5, 300, 8.37, 105000,
        ...                                     speeds=[0, 6, 12], prices=[98, 100, 102], model="cpr")
        >>> table.yields.loc[100.0, 6.0]        # at the balance: the stated rate
        9.5
        >>> yields, life, duration, decrement = table

    The defaults are the batch tool's: model "cpr" (or "annual" or "psa", in
    any case, as desk_figures takes them); speeds 0 to 30 by 5 (0 to 500 by
    100 for PSA); prices the loan's own price as a percent of the balance to
    three decimals and four points either side of it, those above 0. The
    terms, net_rate and age are read as desk_figures reads them. speeds and
    prices (percents of the balance above 0) are lists or any sequence of
    numbers, empty ones giving an empty table. Each yield is the one the search
    would take for a trial, two decimals.

    Raises TypeError for a wrong type (a str for speeds, a bool for a price),
    ValueError for a term, speed, price or model the engine refuses, and
    ArithmeticError when a cell's arithmetic overflows (the whole table).
    """
    yield_ = _terms("price_yield_table", yield_, price, terms)
    model = _model(model)
    arrays = _zembranox.price_yield_table(principal, rate, months, yield_, price, speeds, prices, model, net_rate, age)
    columns = _pd.Index(arrays["speeds"], name=model)
    yields = _pd.DataFrame(arrays["yields"], index=_pd.Index(arrays["prices"], name="price"), columns=columns)
    years = _pd.RangeIndex(1, arrays["decrement"].shape[0] + 1, name="year")
    return PriceYieldTable(
        yields=yields,
        average_life=_pd.Series(arrays["average_life"], index=columns, name="average_life"),
        modified_duration=_pd.Series(arrays["modified_duration"], index=columns, name="modified_duration"),
        decrement=_pd.DataFrame(arrays["decrement"], index=years, columns=columns),
    )


def _implied(function, model, principal, rate, months, yield_, price, net_rate, age, jobs, terms):
    yield_ = _terms(function, yield_, price, terms, principal)
    loans = _loan_columns(function, principal, rate, months, yield_, price, net_rate, age)
    if loans is None:
        _given(function, rate=rate, months=months)
        single = _zembranox.implied_cpr if model == "cpr" else _zembranox.implied_psa
        return _speed_dict(single(principal, rate, months, yield_, price, net_rate, age))
    index, columns, desk_inputs, _ = loans
    found = _zembranox.implied_speed_columns(model, columns, desk_inputs, _threads(jobs))
    return _pd.DataFrame({
        "speed": found["speed"],
        "verdict": _pd.Categorical.from_codes(found["verdict"], categories=_zembranox.SPEED_VERDICTS),
        "message": _texts(len(index), found["message_rows"], found["messages"]),
    }, index=index)


_LOAN_ARGUMENTS = ("principal", "rate", "months", "yield_", "price", "net_rate", "age")


def _is_column(value):
    return isinstance(value, (_pd.Series, _pd.Index, _np.ndarray, list, tuple))


def _loan_columns(function, principal, rate, months, yield_, price, net_rate, age, others=None):
    """None for one loan; for columns of them (or a frame in place of
    principal), their index, the term columns and the desk's as
    analyse_columns takes them, a single value standing for every row, and
    `others` (a dict of the call's other columns by name), each Series among
    them all aligned on the first one's index."""
    others = others or {}
    if isinstance(principal, _pd.DataFrame):
        given = [name for name, value in (("rate", rate), ("months", months), ("yield_", yield_), ("price", price))
                 if value is not _REQUIRED]
        if given:
            raise TypeError(f"{function}() takes the terms from the frame, not also as {', '.join(given)}")
        frame = principal
        found = _column_positions(frame, TERM_COLUMNS + DESK_INPUT_COLUMNS)
        missing = [term for term in TERM_COLUMNS if term not in found]
        if missing:
            raise ValueError(f"the frame has no column {', '.join(map(repr, missing))}")
        _, others = _aligned(function, others, first=("the frame", frame.index))
        return (frame.index, tuple(_cells(frame.iloc[:, found[term]]) for term in TERM_COLUMNS),
                tuple(_cells(frame.iloc[:, found[name]]) if name in found else None for name in DESK_INPUT_COLUMNS),
                others)
    terms = dict(zip(_LOAN_ARGUMENTS, (principal, rate, months, yield_, price, net_rate, age)))
    columns = [value for value in [*terms.values(), *others.values()] if _is_column(value)]
    if not columns:
        return None
    _given(function, rate=rate, months=months)
    rows = len(columns[0])
    if any(len(column) != rows for column in columns):
        raise ValueError(f"{function}(): the columns differ in length")
    index, aligned = _aligned(function, {**terms, **others})
    index = _pd.RangeIndex(rows) if index is None else index

    def cells(value, optional=False):
        if optional and value is None:
            return None
        if _is_column(value):
            return _cells(_pd.Series(_np.asarray(value, dtype=object) if isinstance(value, (list, tuple)) else value)
                          .reset_index(drop=True))
        return _np.full(rows, value, dtype=object)

    return (index, tuple(cells(aligned[name]) for name in _LOAN_ARGUMENTS[:5]),
            (cells(aligned["net_rate"], optional=True), cells(aligned["age"], optional=True)),
            {name: aligned[name] for name in others})


def _numbers_of(name, value):
    """A speed or a yield: one number, or a column of them, a missing one NaN."""
    if _is_column(value):
        return _pd.Series(value).to_numpy(dtype=_np.float64, na_value=_np.nan)
    if isinstance(value, bool) or not isinstance(value, _numbers.Real):
        raise TypeError(f"{name} must be a number or a column of numbers, not {type(value).__name__}")
    return _np.array([value], dtype=_np.float64)


def _model(model):
    return model.lower() if isinstance(model, str) else model


def _speed_dict(found):
    if found["message"] == "":
        found["message"] = None
    return found

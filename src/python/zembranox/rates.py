"""Yield curves built by QuantLib, and the Z-spread of any flows to one.

    >>> from zembranox import rates
    >>> curve = rates.curve_from_par([1, 2, 3, 4], [3.5, 4.2, 4.7, 5.2], frequency=1)
    >>> [round(curve.zero_rate(t, compounding=1), 6) for t in (1, 2, 3, 4)]
    [3.5, 4.214803, 4.735245, 5.270595]

A curve's time axis is years from settlement; a date goes on it by its
actual days from settlement over 365 (Actual/365 Fixed). Rates are percent a
year; a compounding is a number of times a year (1, 2, 4, 12, ...),
"continuous" or "simple". Between its tenors the discount factors are
interpolated log-linearly (flat forwards), beyond the last the last forward
carries on. Each tenor is placed on the nearest 1/360 of a year.

A curve is built once and never changes; it pickles (by its quotes), so it
can be sent to a process pool or a Dask worker, and any number of threads
may price against it at once.
"""

import datetime
import numbers

import numpy as np

from . import _zembranox

__all__ = ["Curve", "curve_from_par", "curve_from_zero", "read_curve", "z_spread", "price_at_z_spread",
           "curve_years", "CurveError"]

CurveError = _zembranox.CurveError


def _compounding(value):
    """The compounding's text as the C++ reads it."""
    if isinstance(value, bool) or not isinstance(value, (numbers.Integral, str)):
        raise TypeError(f"compounding: a number of times a year, 'continuous' or 'simple', not {value!r}")
    return str(value)


def _read_compounding(text):
    return int(text) if text.isdigit() else text


def _each(figure, times):
    """figure over the times, a float for a number and an array for an array."""
    array = np.asarray(times, dtype=float)
    out = figure(np.ascontiguousarray(array.reshape(-1))).reshape(array.shape)
    return float(out) if array.ndim == 0 else out


class Curve:
    """A yield curve; make one with curve_from_par, curve_from_zero or read_curve.

    input is "par_yield" or "zero_rate"; tenors (years, as placed on the
    curve) and rates (percent) are what it was built from; compounding is
    the par yields' coupon frequency or the zero rates' compounding, the one
    its Z-spreads are added in unless told otherwise.
    """

    def __init__(self, compiled):
        self._compiled = compiled

    @property
    def input(self):
        return self._compiled.input

    @property
    def tenors(self):
        return list(self._compiled.tenors)

    @property
    def rates(self):
        return list(self._compiled.rates)

    @property
    def compounding(self):
        return _read_compounding(self._compiled.compounding)

    def discount(self, t):
        """The discount factor at t years (a number or an array), at or after 0."""
        return _each(self._compiled.discount, t)

    def zero_rate(self, t, compounding=None):
        """The zero rate at t years, percent, in compounding (the curve's own when None)."""
        text = _compounding(self.compounding if compounding is None else compounding)
        return _each(lambda times: self._compiled.zero_rate(times, text), t)

    def forward(self, t1, t2, compounding=None):
        """The forward rate from t1 to t2 years (later), percent, in compounding (the curve's own when None)."""
        text = _compounding(self.compounding if compounding is None else compounding)
        ends = np.broadcast_arrays(np.asarray(t1, dtype=float), np.asarray(t2, dtype=float))
        starts = np.ascontiguousarray(ends[0].reshape(-1))
        return _each(lambda times: self._compiled.forward(starts, times, text), ends[1])

    def par_yield(self, tenor, frequency=2):
        """The coupon of a bond issued at par at settlement, maturing at tenor, paid frequency times a year."""
        return _each(lambda tenors: self._compiled.par_yield(tenors, int(frequency)), tenor)

    def benchmark_yield(self, tenor):
        """The semi-annual par yields at the curve's tenors, linear between them and flat beyond: what
        spread_to_curve is taken over."""
        return _each(self._compiled.benchmark_yield, tenor)

    def __reduce__(self):
        return _curve, (self.input, self.tenors, self.rates, self.compounding)

    def __repr__(self):
        points = ", ".join(f"{t:g}: {r:g}" for t, r in zip(self.tenors, self.rates))
        return f"<Curve of {self.input} {{{points}}}, compounding {self.compounding}>"


def _curve(input, tenors, rates, compounding):
    values = [np.asarray(tenors, dtype=float).tolist(), np.asarray(rates, dtype=float).tolist()]
    return Curve(_zembranox.rates_curve(input, *values, _compounding(compounding)))


def curve_from_par(tenors, par_yields, frequency=2):
    """A curve bootstrapped from par yields (percent) at tenors (years, increasing), of bonds paying their
    coupon frequency times a year (1, 2, 4 or 12). CurveError (a ValueError) says why a curve cannot be
    built."""
    return _curve("par_yield", tenors, par_yields, frequency)


def curve_from_zero(tenors, zero_rates, compounding=2):
    """A curve from zero rates (percent) at tenors (years, increasing) in compounding."""
    return _curve("zero_rate", tenors, zero_rates, compounding)


def read_curve(path, compounding=2):
    """A curve from a CSV file with columns tenor and par_yield (the coupon frequency then being
    compounding) or zero_rate."""
    return Curve(_zembranox.read_curve(str(path), _compounding(compounding)))


def curve_years(settle, dates):
    """Dates (datetime.date or YYYY-MM-DD text) as years from settle on a curve's axis: actual days over 365."""
    def parts(value):
        day = datetime.date.fromisoformat(value) if isinstance(value, str) else value
        return (day.year, day.month, day.day)
    return _zembranox.curve_years(parts(settle), [parts(d) for d in dates])


def _flows(times, amounts, dates, settle):
    if (times is None) == (dates is None):
        raise TypeError("give the flows' times, or their dates and settle")
    if dates is not None:
        if settle is None:
            raise TypeError("dates need settle, the date their times are counted from")
        times = curve_years(settle, dates)
    if amounts is None:
        raise TypeError("amounts: missing")
    return (np.ascontiguousarray(np.asarray(times, dtype=float).reshape(-1)),
            np.ascontiguousarray(np.asarray(amounts, dtype=float).reshape(-1)))


def z_spread(curve, times=None, amounts=None, price=None, compounding=None, dates=None, settle=None):
    """The Z-spread, in basis points, at which the flows (amounts paid at times in years, or on dates
    from settle) discount to price, their full price in the amounts' unit: the spread added to the
    curve's zero rate at every flow's time, in compounding (the curve's own when None).

    ValueError for flows that cannot be priced; ArithmeticError when no spread gives the price.
    """
    years, paid = _flows(times, amounts, dates, settle)
    if price is None:
        raise TypeError("price: missing")
    return _zembranox.z_spread(curve._compiled, years, paid, float(price),
                               _compounding(curve.compounding if compounding is None else compounding))


def price_at_z_spread(curve, times=None, amounts=None, z_spread=None, compounding=None, dates=None, settle=None):
    """The full price of the flows at a Z-spread in basis points, as z_spread takes them."""
    years, paid = _flows(times, amounts, dates, settle)
    if z_spread is None:
        raise TypeError("z_spread: missing")
    return _zembranox.price_at_z_spread(curve._compiled, years, paid, float(z_spread),
                                        _compounding(curve.compounding if compounding is None else compounding))

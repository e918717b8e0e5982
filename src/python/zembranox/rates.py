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
           "curve_years", "CurveError", "HullWhite", "RefinanceModel"]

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


# Rate paths: the short-rate model and the borrowers who answer to it.

class HullWhite:
    """The Hull-White short-rate model fitted to a curve: dr = (theta(t) - a r) dt + sigma dW, theta chosen
    so that the model's bond prices are the curve's. a (mean reversion, a year) and sigma (the short
    rate's volatility, a decimal a year: 0.01 is 100 bp) are given, or found by HullWhite.calibrate.
    It pickles by its curve and parameters.

        >>> from zembranox import rates
        >>> curve = rates.curve_from_par([1, 2, 5, 10], [4.0, 4.2, 4.5, 4.8])
        >>> rates.HullWhite(curve, a=0.05, sigma=0.01)
        <HullWhite a=0.05 sigma=0.01 on <Curve of par_yield {1: 4, 2: 4.2, 5: 4.5, 10: 4.8}, compounding 2>>
    """

    def __init__(self, curve, a=0.03, sigma=0.01):
        if not isinstance(curve, Curve):
            raise TypeError("curve: a zembranox.rates.Curve, as curve_from_par, curve_from_zero or read_curve make")
        for name, value in (("a", a), ("sigma", sigma)):
            if isinstance(value, bool) or not isinstance(value, numbers.Real):
                raise TypeError(f"{name}: a number, not {value!r}")
        if not 0 < a <= 10:
            raise ValueError("the mean reversion must be above 0 and at most 10 a year")
        if not 0 <= sigma <= 1:
            raise ValueError("sigma must be 0 to 1 (a decimal a year)")
        self.curve, self.a, self.sigma = curve, float(a), float(sigma)
        self.fit_error = None

    @classmethod
    def calibrate(cls, curve, swaptions, kind="normal", a=None):
        """The model whose at-the-money European swaption prices (Jamshidian's, by QuantLib) fit the
        quotes best: swaptions is a sequence of (expiry, tenor, volatility), expiry and tenor in years
        (whole months; the swap's tenor in sixes of them), the volatility a decimal a year, normal
        (the swap rate's, 0.01 = 100 bp) or "lognormal" (Black's). With a, only sigma is fitted.
        fit_error is the root-mean-square relative price error at the fit.
        """
        quotes = [(round(float(e) * 12), round(float(t) * 12), float(v)) for e, t, v in swaptions]
        a_fit, sigma, error = _zembranox.calibrate_hull_white(curve._compiled, quotes, kind,
                                                              None if a is None else float(a))
        model = cls(curve, a_fit, sigma)
        model.fit_error = error
        return model

    def __reduce__(self):
        return HullWhite, (self.curve, self.a, self.sigma)

    def __repr__(self):
        return f"<HullWhite a={self.a:g} sigma={self.sigma:g} on {self.curve!r}>"


class RefinanceModel:
    """How borrowers prepay on a rate path: turnover (turnover % CPR once seasoned, ramped over ramp
    months of age, times season, twelve multiples from January), and refinancing on an S-curve of the
    incentive, the pool's gross coupon less the path's mortgage rate (ceiling % CPR times
    1/2 + atan(slope (incentive - midpoint)) / pi), damped by burnout (burnout_floor + (1 -
    burnout_floor) x the pool's factor). The month's SMM is the turnover's SMM plus the burnout times
    the refinancing's. docs/oas.md gives the formula and where it comes from.
    """

    SEASON = (0.94, 0.76, 0.74, 0.95, 0.98, 0.92, 0.98, 1.10, 1.18, 1.22, 1.23, 1.00)

    def __init__(self, turnover=6.0, ramp=30, season=SEASON, ceiling=50.0, midpoint=1.25, slope=2.0,
                 burnout_floor=0.3):
        self.parameters = {"turnover": float(turnover), "ramp": int(ramp), "season": [float(m) for m in season],
                           "ceiling": float(ceiling), "midpoint": float(midpoint), "slope": float(slope),
                           "burnout_floor": float(burnout_floor)}
        if len(self.parameters["season"]) != 12:
            raise ValueError("season: twelve multiples, January first")

    def __getattr__(self, name):
        parameters = self.__dict__.get("parameters", {})
        if name in parameters:
            return parameters[name]
        raise AttributeError(name)

    def __reduce__(self):
        return _refinance_model, (self.parameters,)

    def __repr__(self):
        return "RefinanceModel(" + ", ".join(f"{k}={v!r}" for k, v in self.parameters.items()) + ")"


def _refinance_model(parameters):
    return RefinanceModel(**parameters)

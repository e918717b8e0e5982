"""Pass-through pools priced as a desk prices them, by the market's standard
formulas; and, from zembranox.prepay_defaults, what pools have prepaid and
what defaults do.

    >>> from zembranox import standard
    >>> figures = standard.price_yield("1999-03-01", 45, 9.5, 9.0, 360, speed="150 PSA", price=100)
    >>> round(figures["yield"], 5), round(figures["average_life"], 5)
    (9.10675, 9.77844)

Dates are datetime.date or ISO text (YYYY-MM-DD). A speed is text such as
"150 PSA", "6 CPR" or "0.5 SMM", or a sequence of monthly SMMs in percent
(the last carries on). Prices are clean, per 100 of current face; yield_ and
the returned "yield" are bond-equivalent, mortgage_yield monthly-compounded,
both in percent. The flows start in the month of settlement, paid the stated
delay after it began (45 days for a Ginnie I pool: the 15th of the next
month), timed and accrued on 30/360.

Each function takes one pool and returns a dict (cash_flows a DataFrame), or
raises ValueError saying what is wrong. Given pandas Series (or numpy arrays)
for some arguments, it works row by row, the Series matched by their index
labels, and returns a DataFrame, an invalid row's figures NaN and its reason
(a missing value among them: None, NaN, NA, NaT) in "problem"; the *_frame
functions do the same for a DataFrame whose columns are the argument names
(yield_ as "yield", in any case). The reading, the checks and the arithmetic are those of
zembranox-batch price, flows, implied and total-return.
"""

import datetime
import numbers

import numpy as np
import pandas as pd

from ._arguments import _aligned
from ._zembranox import standard_rows as _standard_rows
# What pools have prepaid and what defaults do.
from .prepay_defaults import FLOW_COLUMNS, PERIOD_COLUMNS, SPEED_COLUMNS, default_flows, historical_speed, period_speed

__all__ = ["cash_flows", "price_yield", "implied_speed", "total_return", "cash_flows_frame", "price_yield_frame",
           "implied_speed_frame", "total_return_frame", "historical_speed", "period_speed", "default_flows",
           "FLOW_COLUMNS", "PERIOD_COLUMNS", "SPEED_COLUMNS"]

_FLOW_COLUMNS = ("month", "end_balance", "scheduled", "prepaid", "interest", "servicing", "cash_flow")
_PRICE_COLUMNS = ("price", "accrued", "yield", "mortgage_yield", "average_life", "macaulay_duration",
                  "modified_duration", "convexity", "effective_duration", "effective_convexity")
_RETURN_COLUMNS = ("months_held", "horizon_factor", "sale_price", "horizon_value", "total_return",
                   "bond_equivalent_return")


def _text(value, name):
    """The field's text as the batch tool reads it; "" for an absent value
    (None, NaN, pandas' NA and NaT), so that its row gets the problem."""
    if _missing(value):
        return ""
    if isinstance(value, np.datetime64):
        value = pd.Timestamp(value)
    if isinstance(value, (datetime.date, pd.Timestamp)):
        return value.strftime("%Y-%m-%d")
    if isinstance(value, str):
        return value
    if name == "advanced" and isinstance(value, (bool, np.bool_)):
        return "yes" if value else "no"
    if isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{name}: a number or text, not {value!r}")
    if isinstance(value, numbers.Integral):
        return str(int(value))
    if isinstance(value, numbers.Real):
        return repr(float(value))
    if name == "speed" and hasattr(value, "__iter__"):
        return ";".join(_text(smm, name) for smm in value) + ";"
    raise TypeError(f"{name}: a number, a date or text, not {type(value).__name__}")


def _missing(value):
    return pd.api.types.is_scalar(value) and bool(pd.isna(value))


def _is_column(value):
    return isinstance(value, (pd.Series, np.ndarray, pd.Index))


def _row_texts(function, arguments):
    """Every row of the arguments as the binding's texts, whether any argument
    is a column, and the index of the first Series, on which the others are aligned."""
    index, arguments = _aligned(function, arguments)
    columns = {name: value for name, value in arguments.items() if _is_column(value)}
    count = len(next(iter(columns.values()))) if columns else 1
    texts = {}
    for name, value in arguments.items():
        cells = list(value) if name in columns else [value] * count
        if len(cells) != count:
            raise ValueError(f"{name}: {len(cells)} rows where the others have {count}")
        texts[name] = [_text(cell, name) for cell in cells]
    return texts, bool(columns), index


def _rows(function, computation, arguments):
    """The computation over every row of the arguments, as the binding's dict
    of lists; Series aligned on the first one's index."""
    texts, columns, index = _row_texts(function, arguments)
    return _standard_rows(computation, texts), columns, index


def _single(answer, names):
    if answer["problem"][0]:
        raise ValueError(answer["problem"][0])
    return {name: answer[name][0] for name in names}


def _frame(answer, names, index, extra=()):
    frame = pd.DataFrame({name: answer[name] for name in (*names, *extra, "problem")})
    if index is not None:
        frame.index = index
    return frame


def cash_flows(gross, net, wam, age=0, speed="100 PSA", balance=1.0):
    """The pool's flows month by month: a DataFrame with a row per month.

    Columns: month, end_balance (after the month), scheduled (principal),
    prepaid, interest (net, passed on), servicing (gross interest less net)
    and cash_flow (principal and net interest). With columns for arguments,
    a column "row" says which input row each month belongs to.
    """
    answer, vectorised, _ = _rows("cash_flows", "flows",
                                  dict(gross=gross, net=net, wam=wam, age=age, speed=speed, balance=balance))
    if not vectorised and answer["problem"][0]:
        raise ValueError(answer["problem"][0])
    frame = pd.DataFrame({name: answer[name] for name in _FLOW_COLUMNS})
    frame["month"] = frame["month"].astype("Int64")
    if vectorised:
        frame.insert(0, "row", answer["row"])
        frame["problem"] = answer["problem"]
    return frame


def price_yield(settle, delay, gross, net, wam, age=0, speed="100 PSA", price=None, yield_=None,
                mortgage_yield=None, factor=1.0, shift_bp=10, default=None, lag=None, severity=None, advanced=None):
    """Price from yield or yield from price, and the measures at that yield.

    Give exactly one of price (clean, per 100 of current face), yield_
    (bond-equivalent) and mortgage_yield. Returns a dict: price, accrued
    (per 100 of current face), yield (bond-equivalent), mortgage_yield,
    average_life, macaulay_duration, modified_duration (years), convexity
    (years squared over 100, as the market prints it), effective_duration and
    effective_convexity (from prices at the yield -/+ shift_bp basis points,
    the speed held), and message: why a figure is NaN ("" when none is, as
    when the yield less the shift is not above -200 %).

    With default, text such as "100 SDA", "2 CDR" or "0.5 MDR" as
    default_flows takes it, the pool is priced on what its investor is paid
    under defaults: then lag (months to liquidation) and severity (percent of
    the defaulted balance lost) are required, advanced (whether the servicer
    advances principal and interest) is True unless given, and the speed is
    PSA, CPR or SMM text. "0 SDA" gives the figures of no default model.
    """
    answer, vectorised, index = _rows("price_yield", "price", {
        "settle": settle, "delay": delay, "gross": gross, "net": net, "wam": wam, "age": age, "speed": speed,
        "price": price, "yield": yield_, "mortgage_yield": mortgage_yield, "factor": factor, "shift_bp": shift_bp,
        "default": default, "lag": lag, "severity": severity, "advanced": advanced})
    if vectorised:
        return _frame(answer, _PRICE_COLUMNS, index, ("message",))
    return _single(answer, (*_PRICE_COLUMNS, "message"))


def implied_speed(settle, delay, gross, net, wam, age=0, price=None, yield_=None, model="psa"):
    """The PSA (model="psa") or CPR ("cpr") speed at which price gives yield_.

    The root rounded half up to 0.1 PSA or 0.01 CPR. Returns a dict: speed
    (None unless found), verdict ("found", "below-range", "above-range",
    "every-speed") and message (why none was found; None when one was). Over
    columns, a frame of speed, verdict, message (NaN when one was) and problem.
    """
    answer, vectorised, index = _rows("implied_speed", "implied", {
        "settle": settle, "delay": delay, "gross": gross, "net": net, "wam": wam, "age": age, "price": price,
        "yield": yield_, "model": model})
    # Nothing to say is NaN in a frame and None in a dict, as the desk's implied speeds give it.
    if vectorised:
        answer["message"] = [message or np.nan for message in answer["message"]]
        return _frame(answer, ("speed",), index, ("verdict", "message"))
    if answer["problem"][0]:
        raise ValueError(answer["problem"][0])
    speed = answer["speed"][0]
    return {"speed": None if np.isnan(speed) else speed, "verdict": answer["verdict"][0],
            "message": answer["message"][0] or None}


def total_return(settle, delay, gross, net, wam, age=0, speed="100 PSA", price=None, yield_=None,
                 mortgage_yield=None, horizon=None, reinvestment=None, horizon_yield=None, factor=1.0):
    """The total return of the pool held from settlement to horizon.

    The flows of the months held are reinvested at reinvestment (a
    bond-equivalent rate, percent; those paid after the horizon discounted
    back), and the pool is sold at the horizon at horizon_yield (the yield it
    was bought at when None). Returns a dict: months_held, horizon_factor,
    sale_price (clean, per 100 of the balance sold), horizon_value (per 100
    of current face at settlement), total_return and bond_equivalent_return
    (percent), and message: why a figure is NaN ("" when none is, as when the
    pool has paid off by the horizon and nothing is sold). The flows are
    carried to the horizon at (1 + reinvestment/200)^(2(T - t)), t and T in
    years of 30/360 from settlement.
    """
    answer, vectorised, index = _rows("total_return", "total-return", {
        "settle": settle, "delay": delay, "gross": gross, "net": net, "wam": wam, "age": age, "speed": speed,
        "price": price, "yield": yield_, "mortgage_yield": mortgage_yield, "factor": factor, "horizon": horizon,
        "reinvestment": reinvestment, "horizon_yield": horizon_yield})
    if vectorised:
        return _frame(answer, _RETURN_COLUMNS, index, ("message",))
    figures = _single(answer, (*_RETURN_COLUMNS, "message"))
    figures["months_held"] = int(figures["months_held"])
    return figures


def _arguments_of(frame, function, names):
    """The frame's columns named as the function's arguments, as Series."""
    columns = {str(name).strip().lower(): frame[name] for name in frame.columns}
    return {("yield_" if name == "yield" else name): columns[name] for name in names if name in columns}


def _with_figures(frame, figures):
    """A new frame: the frame's columns, a figure named like one of them (in any case) in its place (an
    invalid row keeps what it was given), the others after."""
    result = frame.copy()
    invalid = (figures["problem"] != "").to_numpy()
    labels = {str(label).strip().lower(): label for label in frame.columns}
    for name in figures.columns:
        label = labels.get(name, name)
        if label in frame.columns and invalid.any():
            result[label] = np.where(invalid, frame[label].to_numpy(dtype=object), figures[name].to_numpy(dtype=object))
            result[label] = result[label].infer_objects()
        else:
            result[label] = figures[name].to_numpy()
    return result


_PRICE_ARGUMENTS = ("settle", "delay", "gross", "net", "wam", "age", "speed", "price", "yield", "mortgage_yield",
                    "factor", "shift_bp", "default", "lag", "severity", "advanced")
_IMPLIED_ARGUMENTS = ("settle", "delay", "gross", "net", "wam", "age", "price", "yield", "model")
_RETURN_ARGUMENTS = ("settle", "delay", "gross", "net", "wam", "age", "speed", "price", "yield", "mortgage_yield",
                     "horizon", "reinvestment", "horizon_yield", "factor")
_FLOW_ARGUMENTS = ("gross", "net", "wam", "age", "speed", "balance")


def _apply(function, frame, names):
    arguments = _arguments_of(frame, function, names)
    if not arguments:
        raise ValueError(f"the frame has none of the columns {', '.join(names)}")
    return function(**arguments)


def price_yield_frame(frame):
    """price_yield over every row of a frame; a new frame with the figures, "message" and "problem"."""
    return _with_figures(frame, _apply(price_yield, frame, _PRICE_ARGUMENTS))


def implied_speed_frame(frame):
    """implied_speed over every row of a frame; a new frame with speed, verdict, message and "problem"."""
    return _with_figures(frame, _apply(implied_speed, frame, _IMPLIED_ARGUMENTS))


def total_return_frame(frame):
    """total_return over every row of a frame; a new frame with the figures, "message" and "problem"."""
    return _with_figures(frame, _apply(total_return, frame, _RETURN_ARGUMENTS))


def cash_flows_frame(frame):
    """cash_flows of every row of a frame: one frame, a row per month, "row" the frame's row number."""
    return _apply(cash_flows, frame, _FLOW_ARGUMENTS)


# Spreads to a curve: zembranox.rates builds the curve.
_SPREAD_ARGUMENTS = ("settle", "delay", "gross", "net", "wam", "age", "speed", "price", "yield", "mortgage_yield",
                     "factor", "default", "lag", "severity", "advanced")
_AT_SPREAD_ARGUMENTS = ("settle", "delay", "gross", "net", "wam", "age", "speed", "z_spread", "factor", "default",
                        "lag", "severity", "advanced")


def _curve_rows(function, computation, arguments, curve, compounding, names):
    """The spread computation over every row of the arguments against the curve."""
    from ._zembranox import spread_rows
    from .rates import Curve, _compounding

    if not isinstance(curve, Curve):
        raise TypeError("curve: a zembranox.rates.Curve, as curve_from_par, curve_from_zero or read_curve make")
    texts, columns, index = _row_texts(function, arguments)
    answer = spread_rows(computation, texts, curve._compiled,
                         _compounding(curve.compounding if compounding is None else compounding))
    return _frame(answer, names, index) if columns else _single(answer, names)


def z_spread(settle, delay, gross, net, wam, age=0, speed="100 PSA", price=None, curve=None, yield_=None,
             mortgage_yield=None, factor=1.0, default=None, lag=None, severity=None, advanced=None, compounding=None):
    """The pool's spreads to a zembranox.rates curve at its price, in basis points: a dict of z_spread (the
    spread added to the curve's zero rate at each month's payment date, in compounding, the curve's own
    when None, at which the flows discount to the full price) and spread_to_curve (the yield less the
    curve's semi-annual par yield at the pool's average life, linear between its tenors). Give price
    (clean, per 100 of current face), or yield_ or mortgage_yield in its place; the default assumption
    as price_yield takes it. With columns for arguments, a DataFrame with "problem".
    """
    return _curve_rows("z_spread", "spreads", {
        "settle": settle, "delay": delay, "gross": gross, "net": net, "wam": wam, "age": age, "speed": speed,
        "price": price, "yield": yield_, "mortgage_yield": mortgage_yield, "factor": factor, "default": default,
        "lag": lag, "severity": severity, "advanced": advanced}, curve, compounding, ("z_spread", "spread_to_curve"))


def price_at_z_spread(settle, delay, gross, net, wam, age=0, speed="100 PSA", z_spread=None, curve=None, factor=1.0,
                      default=None, lag=None, severity=None, advanced=None, compounding=None):
    """The pool's price at a Z-spread (basis points) to a zembranox.rates curve: a dict of price (clean)
    and accrued, per 100 of current face. With columns for arguments, a DataFrame with "problem"."""
    return _curve_rows("price_at_z_spread", "price", {
        "settle": settle, "delay": delay, "gross": gross, "net": net, "wam": wam, "age": age, "speed": speed,
        "z_spread": z_spread, "factor": factor, "default": default, "lag": lag, "severity": severity,
        "advanced": advanced}, curve, compounding, ("price", "accrued"))


def z_spread_frame(frame, curve, compounding=None):
    """z_spread over every row of a frame; a new frame with z_spread, spread_to_curve and "problem"."""
    arguments = _arguments_of(frame, z_spread, _SPREAD_ARGUMENTS)
    return _with_figures(frame, z_spread(**arguments, curve=curve, compounding=compounding))


def price_at_z_spread_frame(frame, curve, compounding=None):
    """price_at_z_spread over every row of a frame (a column z_spread); a new frame with price, accrued
    and "problem"."""
    arguments = _arguments_of(frame, price_at_z_spread, _AT_SPREAD_ARGUMENTS)
    return _with_figures(frame, price_at_z_spread(**arguments, curve=curve, compounding=compounding))


__all__ += ["z_spread", "price_at_z_spread", "z_spread_frame", "price_at_z_spread_frame"]


# Option-adjusted spreads: zembranox.rates gives the curve, the model and the prepayment model.
_OAS_FIGURES = ("oas", "z_spread", "option_cost", "effective_duration", "effective_convexity", "std_error")


def _oas_rows(function, computation, arguments, curve, model, prepayment, paths, seed, mortgage_spread,
              mortgage_tenor, shift_bp, key_rates, jobs, progress, names):
    """The OAS computation over every row of the arguments on the model's paths."""
    from ._arguments import _threads
    from ._progress import _Progress
    from ._zembranox import oas_rows
    from .rates import Curve, HullWhite, RefinanceModel

    if not isinstance(curve, Curve):
        raise TypeError("curve: a zembranox.rates.Curve, as curve_from_par, curve_from_zero or read_curve make")
    if not isinstance(model, HullWhite):
        raise TypeError("model: a zembranox.rates.HullWhite")
    if isinstance(prepayment, RefinanceModel):
        refinance = prepayment.parameters
    elif isinstance(prepayment, str):
        refinance, arguments = None, {**arguments, "speed": prepayment}
    else:
        raise TypeError("prepayment: a zembranox.rates.RefinanceModel, or a speed such as \"150 PSA\"")
    key_rates = [float(t) for t in key_rates]
    texts, columns, index = _row_texts(function, arguments)
    with _Progress(len(next(iter(texts.values()))), progress) as report:
        answer = oas_rows(computation, texts, curve._compiled, model.a, model.sigma, int(paths), int(seed),
                          float(mortgage_tenor), float(mortgage_spread), refinance, float(shift_bp), key_rates,
                          _threads(jobs), report)
    names = (*names, *(f"key_rate_{t:g}" for t in key_rates)) if computation == "oas" else names
    return _frame(answer, names, index) if columns else _single(answer, names)


def oas(settle, delay, gross, net, wam, age=0, price=None, curve=None, model=None, prepayment=None, paths=1024,
        seed=1, factor=1.0, mortgage_spread=1.7, mortgage_tenor=10.0, shift_bp=25.0, key_rates=(), jobs=None,
        progress=False):
    """The pool's option-adjusted spread at its clean price (per 100 of current face) on the paths of a
    zembranox.rates.HullWhite model on curve: a dict of oas (the spread over every path's short rates,
    continuously compounded, at which the average discounted flows are the full price), z_spread (of
    the flows on the curve's forward path, continuously compounded), option_cost (z_spread less oas),
    all in basis points, effective_duration and effective_convexity (the curve shifted shift_bp down
    and up at the same OAS) and std_error (of the OAS, bp); with key_rates (tenors in years), a
    key_rate_<tenor> duration for each. prepayment is a zembranox.rates.RefinanceModel, whose
    borrowers refinance at the path's mortgage rate (the model's mortgage_tenor-year zero rate plus
    mortgage_spread, percent), or a speed ("150 PSA") that ignores rates. paths (even) and seed fix
    the Sobol numbers: the same seed gives the same figures to the bit, whatever jobs. With columns
    for arguments, a DataFrame with "problem", its rows on jobs threads (every core when None);
    progress=True shows the rows done, as analyse_frame does, and Ctrl+C stops the work.
    """
    return _oas_rows("oas", "oas", {
        "settle": settle, "delay": delay, "gross": gross, "net": net, "wam": wam, "age": age, "price": price,
        "factor": factor}, curve, model, prepayment, paths, seed, mortgage_spread, mortgage_tenor, shift_bp,
        key_rates, jobs, progress, _OAS_FIGURES)


def price_at_oas(settle, delay, gross, net, wam, age=0, oas=None, curve=None, model=None, prepayment=None,
                 paths=1024, seed=1, factor=1.0, mortgage_spread=1.7, mortgage_tenor=10.0, jobs=None,
                 progress=False):
    """The pool's price at an OAS (basis points) on the model's paths, as oas takes them: a dict of price
    (clean) and accrued, per 100 of current face, and std_error of the price. With columns for
    arguments, a DataFrame with "problem"."""
    return _oas_rows("price_at_oas", "price", {
        "settle": settle, "delay": delay, "gross": gross, "net": net, "wam": wam, "age": age, "oas": oas,
        "factor": factor}, curve, model, prepayment, paths, seed, mortgage_spread, mortgage_tenor, 25.0, (), jobs,
        progress, ("price", "accrued", "std_error"))


def oas_frame(frame, curve, model, prepayment, **options):
    """oas over every row of a frame (columns settle, delay, gross, net, wam, age, price, factor, in any
    case); a new frame with the figures and "problem". options are oas's keywords from paths on."""
    arguments = _arguments_of(frame, oas, ("settle", "delay", "gross", "net", "wam", "age", "price", "factor"))
    return _with_figures(frame, oas(**arguments, curve=curve, model=model, prepayment=prepayment, **options))


__all__ += ["oas", "price_at_oas", "oas_frame"]

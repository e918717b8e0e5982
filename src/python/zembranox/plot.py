"""A loan's runoff: its year-end balances at the implied prepayment and at
other annual speeds, as a matplotlib figure; and the two charts a desk reads
of a pool: its monthly CPR from its factors beside the speed its price
implies (cpr_history), and its run-off under a default assumption
(default_runoff)."""

from matplotlib.figure import Figure as _Figure
from matplotlib.ticker import Formatter as _Formatter
from matplotlib.ticker import MaxNLocator as _MaxNLocator

import zembranox as _zembranox
from zembranox._arguments import _REQUIRED, _terms

__all__ = ["runoff", "cpr_history", "default_runoff", "SPEEDS"]

SPEEDS = (0.0, 5.0, 10.0, 20.0, 30.0)

# The balance axis in the largest unit that still leaves its ticks ten or
# more: a 10-digit principal reads in millions, not as "1,234,567,890".
_UNITS = ((1e9, "$ billions"), (1e6, "$ millions"), (1e3, "$ thousands"), (1.0, "$"))


class _InUnit(_Formatter):
    """A balance tick in the axis's unit. A class, not a lambda, so that the
    figure pickles."""

    def __init__(self, unit):
        self.unit = unit

    def __call__(self, value, position=None):
        return f"{value / self.unit:,g}"


def _balance_axis(axes, largest, label):
    """The balance axis in the unit `largest` needs, named in its label."""
    unit, unit_name = next((size, name) for size, name in _UNITS if largest / size >= 10 or size == 1.0)
    axes.set_ylabel(f"{label} ({unit_name})")
    axes.yaxis.set_major_formatter(_InUnit(unit))


def _legend_beside(axes, **options):
    """The legend right of the axes, where it covers no line; constrained
    layout makes room for it."""
    axes.legend(loc="upper left", bbox_to_anchor=(1.02, 1.0), borderaxespad=0.0, **options)


def runoff(principal, rate, months, yield_=_REQUIRED, price=_REQUIRED, speeds=None, ax=None, **terms):
    """A matplotlib Figure of the loan's balance at each year end.

        >>> fig = zembranox.plot.runoff(100000, 9.5, 300, 8.37, 105000)
        >>> fig.savefig("runoff.png")

    One line at the implied annual prepayment, labelled "implied 13.3 %", and
    one for each speed in `speeds` (annual percent from 0 to 100; None for
    0, 5, 10, 20 and 30), labelled "5 %". Each line starts at the principal in
    year 0 and runs to the last whole year before the loan is paid off. The
    balance axis reads in dollars, thousands, millions or billions as the
    principal needs, and its label says which; the legend stands right of
    the lines. The terms are read as zembranox.analyse reads them, yield_
    also as yield.

    With ax, a matplotlib Axes, the lines are drawn there and its figure is
    returned; otherwise the figure is a new one, laid out by matplotlib's
    constrained layout and not attached to pyplot: show it in a notebook cell
    by leaving it last, or save it with fig.savefig("runoff.png").

    Raises ValueError when the loan has no implied prepayment (the outcome and
    message say why) or a speed is out of range, TypeError for a wrong type.
    """
    yield_ = _terms("runoff", yield_, price, terms)
    figures = _zembranox.analyse(principal, rate, months, yield_, price)
    if figures["outcome"] != "result":
        raise ValueError(f"no implied prepayment to run off: {figures['outcome']}: {figures['message']}")
    balances = [_zembranox.year_end_balances(principal, rate, months, yield_, price, speed)
                for speed in (SPEEDS if speeds is None else speeds)]
    if ax is None:
        fig = _Figure(figsize=(8, 5), layout="constrained")
        ax = fig.add_subplot()
    # The terms were read, so each is a plain number or its text.
    start = (0, float(principal))
    implied = figures["implied_prepay"]
    _line(ax, start, figures["year_end_balances"], f"implied {implied:.1f} %", linewidth=2.5)
    for speed, runoff_balances in zip(SPEEDS if speeds is None else speeds, balances):
        _line(ax, start, runoff_balances, f"{speed:g} %", linewidth=1.2)
    ax.set_title(f"Runoff of {start[1]:,.0f} at {float(rate):g} % over {int(float(months))} months")
    ax.set_xlabel("year")
    _balance_axis(ax, start[1], "balance at year end")
    ax.set_xlim(left=0)
    ax.set_ylim(bottom=0)
    ax.grid(True, alpha=0.3)
    _legend_beside(ax, title="annual prepayment")
    return ax.figure


def _line(axes, start, balances, label, linewidth):
    years = [start[0]] + [row["year"] for row in balances]
    values = [start[1]] + [row["balance"] for row in balances]
    axes.plot(years, values, marker="o", markersize=3, linewidth=linewidth, label=label)


def cpr_history(factors, wac, original_term, wam, age, implied_cpr=None):
    """A matplotlib Figure of a pool's CPR month by month, from its factors.

    `factors` are the pool's successive monthly factors (a Series, whose index
    labels the months, or a sequence); `wam` and `age` are the pool's at the
    first of them. Each month's CPR is zembranox.standard.historical_speed's
    between two neighbouring factors; a month without one (its verdict says
    why, or a factor is missing) is a gap in the line. `implied_cpr`, the
    speed the pool's price implies (e.g. zembranox.implied_cpr(...)["speed"]),
    is drawn beside it as a level line.

    The month axis is a date axis for a DatetimeIndex or a PeriodIndex
    (monthly periods as their first day), numbers for a numeric index (months
    from 1 for a sequence), and otherwise the index's labels, a few of them
    at evenly spaced months so that they stay readable.
    """
    import pandas as pd

    from zembranox import standard

    series = factors if isinstance(factors, pd.Series) else pd.Series(list(factors))
    values = list(series.to_numpy(dtype=float, na_value=float("nan")))
    if len(values) < 2:
        raise ValueError("a CPR history needs at least two factors")
    months = range(len(values) - 1)
    speeds = standard.historical_speed(wac=[wac] * len(months), original_term=[original_term] * len(months),
                                       wam=[wam - k for k in months], age=[age + k for k in months],
                                       start_factor=values[:-1], end_factor=values[1:])
    fig = _Figure(figsize=(8, 5), layout="constrained")
    axes = fig.add_subplot()
    at = _month_positions(axes, series.index[1:])
    axes.plot(at, list(speeds["cpr"]), marker="o", markersize=3, linewidth=1.5, label="CPR from factors")
    if implied_cpr is not None:
        axes.axhline(float(implied_cpr), color="tab:red", linestyle="--", label=f"implied by price {implied_cpr:g} %")
    axes.set_title(f"Monthly CPR of a {float(wac):g} % pool")
    axes.set_xlabel("month")
    axes.set_ylabel("CPR (%)")
    axes.grid(True, alpha=0.3)
    _legend_beside(axes)
    return fig


class _Labels(_Formatter):
    """The label of the month at a whole position; none between them."""

    def __init__(self, labels):
        self.labels = labels

    def __call__(self, value, position=None):
        month = round(value)
        return str(self.labels[month]) if month == value and 0 <= month < len(self.labels) else ""


def _month_positions(axes, index):
    """Where each month stands on the axis: its date, its number, or for
    other labels its position, with ticks at a few of them."""
    import pandas as pd

    if isinstance(index, pd.PeriodIndex):
        return index.to_timestamp()
    if isinstance(index, pd.DatetimeIndex) or pd.api.types.is_numeric_dtype(index):
        return index
    axes.xaxis.set_major_locator(_MaxNLocator(nbins=10, integer=True))
    axes.xaxis.set_major_formatter(_Labels(list(index)))
    return range(len(index))


# A pool's four lines; among several pools, each its colour and these styles.
_LINE_STYLES = ("-", "--", ":", "-.")


def _runoff_lines(months):
    return (("performing balance", months["performing_balance"]), ("in foreclosure", months["foreclosure"]),
            ("defaults to date", months["new_defaults"].cumsum()), ("losses to date", months["loss"].cumsum()))


def default_runoff(flows):
    """A matplotlib Figure of a pool's run-off under a default assumption.

    `flows` is the frame zembranox.standard.default_flows gives: the performing
    balance, the balance in foreclosure, and the defaults and losses to date,
    month by month. A frame of several pools (its "pool" column) gives each
    pool its colour, the four lines told apart by their style, labelled
    "POOL: performing balance". The balance axis reads in dollars, thousands,
    millions or billions, as runoff's does; the legend stands right of the lines.
    """
    pools = list(flows.groupby("pool", sort=False)) if "pool" in flows.columns else [(None, flows)]
    fig = _Figure(figsize=(8, 5), layout="constrained")
    axes = fig.add_subplot()
    for number, (pool, months) in enumerate(pools):
        for kind, (label, values) in enumerate(_runoff_lines(months)):
            if len(pools) == 1:
                style = dict(color=f"C{kind}", label=label)
            else:
                style = dict(color=f"C{number}", linestyle=_LINE_STYLES[kind], label=f"{pool}: {label}")
            axes.plot(months["month"].to_numpy(), values.to_numpy(), linewidth=1.5, **style)
    axes.set_title("Run-off with defaults")
    axes.set_xlabel("month")
    _balance_axis(axes, flows["performing_balance"].max() if len(flows) else 0.0, "balance")
    axes.set_xlim(left=0)
    axes.set_ylim(bottom=0)
    axes.grid(True, alpha=0.3)
    _legend_beside(axes)
    return fig


__all__ += ["yield_curve"]

_COMPOUNDING_NAMES = {1: "annually", 2: "semi-annually", 4: "quarterly", 12: "monthly", "continuous": "continuously", "simple": "simply"}


def yield_curve(curve, ax=None, years=None):
    """A matplotlib Figure of a zembranox.rates curve: its par yields (at the
    par bonds' coupon frequency for a par curve, semi-annual otherwise), its
    zero rates and its one-month forward rates, each in the curve's own
    compounding, month by month from the first month to `years` (the last
    tenor when None), with the points it was built from marked.

        >>> from zembranox import rates
        >>> curve = rates.curve_from_par([0.5, 1, 2, 5, 10, 30], [4.6, 4.8, 5.0, 5.2, 6.0, 6.5])
        >>> fig = zembranox.plot.yield_curve(curve)
        >>> fig.savefig("curve.png")

    With ax, a matplotlib Axes, the lines are drawn there and its figure is returned.
    """
    import numpy as np

    compounding = curve.compounding
    frequency = compounding if isinstance(compounding, int) and compounding in (1, 2, 4, 12) else 2
    end = float(curve.tenors[-1] if years is None else years)
    times = np.arange(1, int(round(end * 12)) + 1) / 12.0
    if ax is None:
        fig = _Figure(figsize=(8, 5), layout="constrained")
        ax = fig.add_subplot()
    ax.plot(times, curve.par_yield(times, frequency), linewidth=1.5, label="par yield")
    ax.plot(times, curve.zero_rate(times), linewidth=1.5, label="zero rate")
    ax.plot(times, curve.forward(times - 1.0 / 12, times), linewidth=1.2, label="1-month forward")
    ax.plot(curve.tenors, curve.rates, linestyle="none", marker="o", markersize=4, color="black",
            label=f"quoted {curve.input.replace('_', ' ')}")
    ax.set_title(f"Yield curve, compounded {_COMPOUNDING_NAMES.get(compounding, compounding)}")
    ax.set_xlabel("years from settlement")
    ax.set_ylabel("rate (%)")
    ax.set_xlim(left=0)
    ax.grid(True, alpha=0.3)
    _legend_beside(ax)
    return ax.figure


__all__ += ["deal"]


def deal(deal, speed, ax=None):
    """A matplotlib Figure of a deal's tranches' balances month by month at one
    speed, stacked in the deal's order from the bottom.

    `deal` and `speed` are as zembranox.deal.flows takes them. Each tranche
    that holds a balance is a band from its original balance at month 0, so
    the stack's top is the collateral's balance (an accrual class's band
    grows as it accretes); an IO's notional is no part of it and is left
    out. The balance axis reads in dollars, thousands, millions or billions
    as the deal needs. With ax, a matplotlib Axes, the bands are drawn there
    and its figure is returned.
    """
    import pandas as pd

    from zembranox import deal as deals

    flows = deals.flows(deal, speed=speed)
    notional = deals._notional_tranches(deal)
    first = flows[flows["month"] == 1].set_index("tranche")
    original = first["balance"] + first["principal"] - first["accrued"]
    balances = flows.pivot(index="month", columns="tranche", values="balance")
    names = [name for name in pd.unique(flows["tranche"]) if name not in notional and original[name] > 0]
    months = [0, *balances.index]
    if ax is None:
        fig = _Figure(figsize=(8, 5), layout="constrained")
        ax = fig.add_subplot()
    ax.stackplot(months, *[[original[name], *balances[name]] for name in names], labels=names)
    ax.set_title(f"Tranche balances at {flows['speed'].iloc[0]}")
    ax.set_xlabel("month")
    _balance_axis(ax, float(original[names].sum()) if names else 1.0, "balance")
    ax.set_xlim(0, months[-1])
    ax.set_ylim(bottom=0)
    ax.grid(True, alpha=0.3)
    handles, labels = ax.get_legend_handles_labels()
    _legend_beside(ax, handles=handles[::-1], labels=labels[::-1], title="tranche")
    return ax.figure

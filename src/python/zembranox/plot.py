"""A loan's runoff: its year-end balances at the implied prepayment and at
other annual speeds, as a matplotlib figure; and the two charts a desk reads
of a pool: its monthly CPR from its factors beside the speed its price
implies (cpr_history), and its run-off under a default assumption
(default_runoff)."""

from matplotlib.figure import Figure as _Figure
from matplotlib.ticker import FuncFormatter as _FuncFormatter
from matplotlib.ticker import StrMethodFormatter as _StrMethodFormatter

import zembranox as _zembranox
from zembranox._arguments import _REQUIRED, _terms

__all__ = ["runoff", "cpr_history", "default_runoff", "SPEEDS"]

SPEEDS = (0.0, 5.0, 10.0, 20.0, 30.0)

# The balance axis in the largest unit that still leaves its ticks ten or
# more: a 10-digit principal reads in millions, not as "1,234,567,890".
_UNITS = ((1e9, "$ billions"), (1e6, "$ millions"), (1e3, "$ thousands"), (1.0, "$"))


def runoff(principal, rate, months, yield_=_REQUIRED, price=_REQUIRED, speeds=None, ax=None, **terms):
    """A matplotlib Figure of the loan's balance at each year end.

        >>> fig = zembranox.plot.runoff(100000, 9.5, 300, 8.37, 105000)
        >>> fig.savefig("runoff.png")

    One line at the implied annual prepayment, labelled "implied 13.3 %", and
    one for each speed in `speeds` (annual percent from 0 to 100; None for
    0, 5, 10, 20 and 30), labelled "5 %". Each line starts at the principal in
    year 0 and runs to the last whole year before the loan is paid off. The
    balance axis reads in dollars, thousands, millions or billions as the
    principal needs, and its label says which. The terms are read as
    zembranox.analyse reads them, yield_ also as yield.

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
    unit, unit_name = next((size, name) for size, name in _UNITS if start[1] / size >= 10 or size == 1.0)
    ax.set_title(f"Runoff of {start[1]:,.0f} at {float(rate):g} % over {int(float(months))} months")
    ax.set_xlabel("year")
    ax.set_ylabel(f"balance at year end ({unit_name})")
    ax.yaxis.set_major_formatter(_FuncFormatter(lambda value, _: f"{value / unit:,g}"))
    ax.set_xlim(left=0)
    ax.set_ylim(bottom=0)
    ax.grid(True, alpha=0.3)
    ax.legend(title="annual prepayment")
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
    why) is a gap in the line. `implied_cpr`, the speed the pool's price
    implies (e.g. zembranox.implied_cpr(...)["speed"]), is drawn beside it as
    a level line.
    """
    import pandas as pd

    from zembranox import standard

    series = factors if isinstance(factors, pd.Series) else pd.Series(list(factors))
    values = [float(value) for value in series]
    if len(values) < 2:
        raise ValueError("a CPR history needs at least two factors")
    labels = list(series.index[1:])
    months = range(len(values) - 1)
    speeds = standard.historical_speed(wac=[wac] * len(months), original_term=[original_term] * len(months),
                                       wam=[wam - k for k in months], age=[age + k for k in months],
                                       start_factor=values[:-1], end_factor=values[1:])
    fig = _Figure(figsize=(8, 5), layout="constrained")
    axes = fig.add_subplot()
    axes.plot(labels, list(speeds["cpr"]), marker="o", markersize=3, linewidth=1.5, label="CPR from factors")
    if implied_cpr is not None:
        axes.axhline(float(implied_cpr), color="tab:red", linestyle="--", label=f"implied by price {implied_cpr:g} %")
    axes.set_title(f"Monthly CPR of a {float(wac):g} % pool")
    axes.set_xlabel("month")
    axes.set_ylabel("CPR (%)")
    axes.grid(True, alpha=0.3)
    axes.legend()
    return fig


def default_runoff(flows):
    """A matplotlib Figure of a pool's run-off under a default assumption.

    `flows` is the frame zembranox.standard.default_flows gives: the performing
    balance, the balance in foreclosure, and the defaults and losses to date,
    month by month.
    """
    fig = _Figure(figsize=(8, 5), layout="constrained")
    axes = fig.add_subplot()
    lines = (("performing balance", flows["performing_balance"]), ("in foreclosure", flows["foreclosure"]),
             ("defaults to date", flows["new_defaults"].cumsum()), ("losses to date", flows["loss"].cumsum()))
    for label, values in lines:
        axes.plot(list(flows["month"]), list(values), linewidth=1.5, label=label)
    axes.set_title("Run-off with defaults")
    axes.set_xlabel("month")
    axes.set_ylabel("balance ($)")
    axes.yaxis.set_major_formatter(_StrMethodFormatter("{x:,.0f}"))
    axes.set_xlim(left=0)
    axes.set_ylim(bottom=0)
    axes.grid(True, alpha=0.3)
    axes.legend()
    return fig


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
    top = float(original[names].sum()) if names else 1.0
    unit, unit_name = next((size, label) for size, label in _UNITS if top / size >= 10 or size == 1.0)
    ax.set_title(f"Tranche balances at {flows['speed'].iloc[0]}")
    ax.set_xlabel("month")
    ax.set_ylabel(f"balance ({unit_name})")
    ax.yaxis.set_major_formatter(_FuncFormatter(lambda value, _: f"{value / unit:,g}"))
    ax.set_xlim(0, months[-1])
    ax.set_ylim(bottom=0)
    ax.grid(True, alpha=0.3)
    handles, labels = ax.get_legend_handles_labels()
    ax.legend(handles[::-1], labels[::-1], title="tranche")
    return ax.figure

"""A loan's runoff: its year-end balances at the implied prepayment and at
other annual speeds, as a matplotlib figure."""

from matplotlib.figure import Figure
from matplotlib.ticker import StrMethodFormatter

import zembranox

SPEEDS = (0.0, 5.0, 10.0, 20.0, 30.0)


def runoff(principal, rate, months, yield_, price, speeds=None):
    """A matplotlib Figure of the loan's balance at each year end.

    One line at the implied annual prepayment, labelled "implied 13.3 %", and
    one for each speed in `speeds` (annual percent from 0 to 100; None for
    0, 5, 10, 20 and 30), labelled "5 %". Each line starts at the principal in
    year 0 and runs to the last whole year before the loan is paid off. The
    terms are read as zembranox.analyse reads them.

    The figure is not attached to pyplot: show it in a notebook cell by leaving
    it last, or save it with fig.savefig("runoff.png").

    Raises ValueError when the loan has no implied prepayment (the outcome and
    message say why) or a speed is out of range, TypeError for a wrong type.
    """
    figures = zembranox.analyse(principal, rate, months, yield_, price)
    if figures["outcome"] != "result":
        raise ValueError(f"no implied prepayment to run off: {figures['outcome']}: {figures['message']}")
    # The terms were read, so each is a plain number or its text.
    start = (0, float(principal))
    fig = Figure(figsize=(8, 5))
    axes = fig.add_subplot()
    implied = figures["implied_prepay"]
    _line(axes, start, figures["year_end_balances"], f"implied {implied:.1f} %", linewidth=2.5)
    for speed in SPEEDS if speeds is None else speeds:
        balances = zembranox.year_end_balances(principal, rate, months, yield_, price, speed)
        _line(axes, start, balances, f"{speed:g} %", linewidth=1.2)
    axes.set_title(f"Runoff of {float(principal):,.0f} at {float(rate):g} % over {int(float(months))} months")
    axes.set_xlabel("year")
    axes.set_ylabel("balance at year end ($)")
    axes.yaxis.set_major_formatter(StrMethodFormatter("{x:,.0f}"))
    axes.set_xlim(left=0)
    axes.set_ylim(bottom=0)
    axes.grid(True, alpha=0.3)
    axes.legend(title="annual prepayment")
    return fig


def _line(axes, start, balances, label, linewidth):
    years = [start[0]] + [row["year"] for row in balances]
    values = [start[1]] + [row["balance"] for row in balances]
    axes.plot(years, values, marker="o", markersize=3, linewidth=linewidth, label=label)

"""The charts: the runoff, one line per speed, each holding the loan's year-end
balances; a pool's CPR history and its run-off with defaults; their axes,
legends, and pickling."""

import pickle

import matplotlib
import matplotlib.dates
import numpy as np
import pandas as pd
import pytest

matplotlib.use("Agg")

from matplotlib.backends.backend_agg import FigureCanvasAgg  # noqa: E402

import zembranox  # noqa: E402
import zembranox.plot  # noqa: E402

WORKED = (100000, 9.5, 300, 8.37, 105000)


def line_data(line):
    return list(line.get_xdata()), list(line.get_ydata())


def test_runoff_draws_the_implied_rate_and_each_speed(tmp_path):
    fig = zembranox.plot.runoff(*WORKED, speeds=[0, 25.5])
    axes = fig.axes[0]
    lines = {line.get_label(): line for line in axes.get_lines()}
    assert list(lines) == ["implied 13.3 %", "0 %", "25.5 %"]
    implied = zembranox.analyse(*WORKED)["year_end_balances"]
    assert line_data(lines["implied 13.3 %"]) == ([0] + [row["year"] for row in implied],
                                                 [100000.0] + [row["balance"] for row in implied])
    for label, speed in (("0 %", 0), ("25.5 %", 25.5)):
        balances = zembranox.year_end_balances(*WORKED, speed)
        assert line_data(lines[label]) == ([0] + [row["year"] for row in balances],
                                           [100000.0] + [row["balance"] for row in balances])
    # More prepayment, less left at the end of the first year.
    first_year = [line_data(lines[label])[1][1] for label in ("0 %", "implied 13.3 %", "25.5 %")]
    assert first_year == sorted(first_year, reverse=True)
    assert "100,000" in axes.get_title() and axes.get_xlabel() == "year" and "balance" in axes.get_ylabel()
    assert [text.get_text() for text in axes.get_legend().get_texts()] == list(lines)
    path = tmp_path / "runoff.png"
    fig.savefig(path)
    assert path.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_the_default_speeds():
    fig = zembranox.plot.runoff(*WORKED)
    labels = [line.get_label() for line in fig.axes[0].get_lines()]
    assert labels == ["implied 13.3 %", "0 %", "5 %", "10 %", "20 %", "30 %"]


# A small, a typical and a 10-digit principal, each at the price of the
# worked example's 105 %, and the unit its axis reads in.
PRINCIPALS = [(5000, "$"), (100000, "$ thousands"), (1000000, "$ thousands"), (1234567890, "$ millions")]


@pytest.mark.parametrize("principal, unit", PRINCIPALS, ids=[str(p[0]) for p in PRINCIPALS])
@pytest.mark.parametrize("dpi", [80, 100])
def test_every_label_stays_on_the_figure(principal, unit, dpi):
    fig = zembranox.plot.runoff(principal, 9.5, 300, 8.37, principal * 1.05)
    fig.set_dpi(dpi)
    FigureCanvasAgg(fig).draw()  # laid out and drawn as savefig would
    axes = fig.axes[0]
    assert axes.get_ylabel() == f"balance at year end ({unit})"
    inside = fig.bbox
    low, high = axes.get_ylim()
    shown = [label for label in axes.get_yticklabels() if low <= label.get_position()[1] <= high]
    texts = [axes.yaxis.label, axes.xaxis.label, axes.title, *shown]
    for text in texts:
        box = text.get_window_extent()
        assert inside.x0 <= box.x0 and box.x1 <= inside.x1 and inside.y0 <= box.y0 and box.y1 <= inside.y1, \
            (text.get_text(), box, inside)
    # Ticks in the axis's unit: the highest reads the principal's leading digits.
    ticks = [label.get_text() for label in shown]
    assert all(len(tick.replace(",", "")) <= 5 for tick in ticks), ticks


def test_runoff_draws_on_the_axes_it_is_given():
    from matplotlib.figure import Figure

    fig = Figure()
    left, right = fig.subplots(1, 2)
    assert zembranox.plot.runoff(*WORKED, speeds=[10], ax=right) is fig
    assert not left.get_lines() and [line.get_label() for line in right.get_lines()] == ["implied 13.3 %", "10 %"]


def pools_flows():
    from zembranox import standard

    pools = pd.DataFrame({"balance": [1.5e9, 5e8], "wac": [8, 7], "wam": [360, 120], "prepayment": ["150 PSA", "6 CPR"],
                          "default": ["100 SDA", "1 CDR"], "lag": [12, 6], "severity": [20, 30]}, index=["A", "B"])
    return standard.default_flows(**pools)


def test_default_runoff_of_several_pools_draws_each_pools_lines():
    flows = pools_flows()
    fig = zembranox.plot.default_runoff(flows)
    lines = {line.get_label(): line for line in fig.axes[0].get_lines()}
    assert len(lines) == 8 and {"A: performing balance", "B: losses to date"} <= set(lines)
    for pool, months in flows.groupby("pool"):
        line = lines[f"{pool}: performing balance"]
        assert list(line.get_xdata()) == list(months["month"])  # each month once, in order
        assert list(line.get_ydata()) == list(months["performing_balance"])
        assert lines[f"{pool}: losses to date"].get_ydata()[-1] == pytest.approx(months["loss"].sum())
    assert lines["A: in foreclosure"].get_color() == lines["A: performing balance"].get_color()
    assert lines["A: in foreclosure"].get_color() != lines["B: in foreclosure"].get_color()
    # A 10-digit balance reads in millions, as runoff's does.
    FigureCanvasAgg(fig).draw()
    assert fig.axes[0].get_ylabel() == "balance ($ millions)"
    assert max(len(label.get_text()) for label in fig.axes[0].get_yticklabels()) <= 5


def factors(index):
    # A pool paying down from par, its factors falling a little each month.
    return pd.Series([1.0 - 0.001 * k for k in range(len(index))], index=index)


def test_cpr_history_takes_monthly_periods_many_labels_and_missing_factors():
    kw = dict(wac=9.5, original_term=360, wam=360, age=0)
    periods = pd.period_range("1990-01", periods=361, freq="M")
    fig = zembranox.plot.cpr_history(factors(periods), **kw)
    FigureCanvasAgg(fig).draw()
    months = fig.axes[0].get_lines()[0].get_xdata()
    assert [f"{pd.Timestamp(months[k]):%Y-%m-%d}" for k in (0, -1)] == ["1990-02-01", "2020-01-01"]
    assert isinstance(fig.axes[0].xaxis.get_major_locator(), matplotlib.dates.AutoDateLocator)
    texts = [period.strftime("%b %Y") for period in periods]
    fig = zembranox.plot.cpr_history(factors(texts), **kw)
    FigureCanvasAgg(fig).draw()
    shown = [label.get_text() for label in fig.axes[0].get_xticklabels() if label.get_text()]
    assert 3 <= len(shown) <= 12 and set(shown) <= set(texts[1:])
    # A factor missing from a nullable column: no speed either side of it.
    gap = factors(range(4)).astype("Float64")
    gap[2] = pd.NA
    cprs = zembranox.plot.cpr_history(gap, **kw).axes[0].get_lines()[0].get_ydata()
    assert not np.isnan(cprs[0]) and np.isnan(cprs[1:]).all()


def swinging_factors(months):
    # A pool prepaying 0.2 % one month and 2 % the next: its CPRs fill the axes.
    values = [1.0]
    for month in range(months):
        values.append(values[-1] * (0.998 if month % 2 else 0.98))
    return pd.Series(values)


CHARTS = [
    ("runoff", lambda: zembranox.plot.runoff(*WORKED)),
    ("cpr_history", lambda: zembranox.plot.cpr_history(swinging_factors(60), 9.5, 360, 360, 30, implied_cpr=15)),
    ("default_runoff", lambda: zembranox.plot.default_runoff(pools_flows())),
]


@pytest.mark.parametrize("chart", [c[1] for c in CHARTS], ids=[c[0] for c in CHARTS])
def test_the_legend_covers_no_line_and_the_figure_pickles(chart):
    fig = chart()
    FigureCanvasAgg(fig).draw()
    axes = fig.axes[0]
    legend = axes.get_legend().get_window_extent()
    assert fig.bbox.x0 <= legend.x0 and legend.x1 <= fig.bbox.x1
    covered = [line.get_label() for line in axes.get_lines()
               if line.get_transform().transform_path(line.get_path()).intersects_bbox(legend, filled=False)]
    assert covered == []
    again = pickle.loads(pickle.dumps(fig))
    assert [t.get_text() for t in again.axes[0].get_yticklabels()] == [t.get_text() for t in axes.get_yticklabels()]

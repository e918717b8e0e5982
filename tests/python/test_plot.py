"""The runoff figure: one line per speed, each holding the loan's year-end balances."""

import matplotlib

matplotlib.use("Agg")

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

"""zembranox.standard: speeds from pool factors and flows with defaults.

The one-month figures, the ABS and SDA figures are the market's printed
examples; the rest are worked from them as each test says.
"""

import math
import warnings

import pandas as pd
import pytest

from zembranox import standard

# A Ginnie I 9 % pool (WAC 9.5) from its 6/1/89 factor to its 7/1/89 one:
# 344 of 359 months left, loans 16 months old.
EXAMPLE = dict(wac=9.5, original_term=359, wam=344, start_factor=0.85150625, end_factor=0.84732282, age=16)


def test_one_month_speed_of_the_printed_example():
    speed = standard.historical_speed(**EXAMPLE)
    assert round(speed["scheduled_factor"], 8) == 0.85102709
    assert round(speed["prepayment"], 8) == 0.00370427
    assert round(speed["smm"], 6) == 0.435270
    assert round(speed["cpr"], 4) == 5.1000
    assert round(speed["psa"], 2) == 150.00
    assert (speed["verdict"], speed["message"]) == ("found", "")


def test_frame_rows_each_get_a_verdict_never_an_exception():
    rows = pd.DataFrame([EXAMPLE, {**EXAMPLE, "end_factor": 0.9}, {**EXAMPLE, "start_factor": 0.0},
                         {**EXAMPLE, "age": None}], index=["gn1", "rose", "absent", "no_age"])
    speeds = standard.historical_speed(**rows)
    assert list(speeds.index) == list(rows.index)
    assert list(speeds.columns) == list(standard.SPEED_COLUMNS)
    assert list(speeds["verdict"]) == ["found", "factor-rose", "no-start-factor", "found"]
    assert math.isnan(speeds.loc["rose", "smm"]) and math.isnan(speeds.loc["no_age", "psa"])
    assert speeds.loc["no_age", "smm"] == speeds.loc["gn1", "smm"]
    assert "age" in speeds.loc["no_age", "message"]
    with pytest.raises(TypeError, match="wac"):
        standard.historical_speed(**{**EXAMPLE, "wac": "nine"})


def test_generic_assumptions_fill_a_bare_record():
    # A Ginnie I 9 % pool's WAC is 9.5; loans of 360 months with 344 left are 16 months old.
    bare = {**EXAMPLE, "wac": None, "age": None}
    speed = standard.historical_speed(**bare, original_maturity=360, net_coupon=9.0, programme="GNMA I")
    assert round(speed["psa"], 2) == 150.00
    assert standard.historical_speed(**bare)["verdict"] == "bad-terms"
    frame = pd.DataFrame([bare, bare]).assign(programme=["FNMA", None])
    speeds = standard.historical_speed(**frame, original_maturity=360, net_coupon=8.85)
    assert list(speeds["verdict"]) == ["found", "bad-terms"]
    with pytest.raises(ValueError, match="GNMA IV"):
        standard.historical_speed(**bare, net_coupon=9.0, programme="GNMA IV")


def test_period_speed_by_group_leaves_out_pools_absent_at_the_start():
    pools = pd.DataFrame([{**EXAMPLE, "deal": "x", "original_face": 1e6},
                          {**EXAMPLE, "deal": "x", "original_face": 5e6, "start_factor": float("nan")},
                          {**EXAMPLE, "deal": "x", "original_face": None},
                          {**EXAMPLE, "deal": "y", "original_face": 2e6, "age": None}])
    one = standard.period_speed(pools.iloc[:3])
    assert (one["pools_used"], one["pools_left_out"]) == (1, 2)
    assert list(one["pool_verdicts"]) == ["found", "no-start-factor", "no-face"]
    assert round(one["psa"], 2) == 150.00  # the one pool used is the example
    groups = standard.period_speed(pools, by="deal")
    assert list(groups.index) == ["x", "y"]
    assert groups.loc["y", "psa"] is None or math.isnan(groups.loc["y", "psa"])
    with pytest.raises(ValueError, match="end_factor"):
        standard.period_speed(pools.drop(columns=["end_factor"]))


def test_period_speed_of_no_pools_says_so_quietly():
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        none = standard.period_speed(pd.DataFrame(columns=list(EXAMPLE)))
    assert (none["verdict"], none["pools_used"], len(none["pool_verdicts"])) == ("no-pools", 0, 0)


# The market's default examples: 100,000,000 of new 8 % 30-year loans, 12
# months to liquidation, 20 % severity, advanced.
def test_default_flows_of_the_printed_examples():
    a = standard.default_flows(1e8, 8, 360, "1 SMM", "1 MDR", lag=12, severity=20)
    assert list(a.columns) == list(standard.FLOW_COLUMNS)
    assert round(a.loc[0, "performing_balance"]) == 97_934_244  # printed
    assert a.loc[0, "new_defaults"] == 1_000_000
    b = standard.default_flows(1e8, 8, 360, "150 PSA", "100 SDA", lag=12, severity=20, totals=True)
    assert round(b["cumulative_default_rate"], 2) == 2.78  # the printed matrix at 150 PSA, 100 SDA
    assert b["months"] == 360 and "performing_balance" not in b
    assert b["principal_paid"] + b["loss"] == pytest.approx(1e8, abs=1e-4)


def test_default_flows_over_a_frame_of_pools():
    pools = pd.DataFrame({"balance": [1e8, 5e7], "wac": [8, 7], "wam": [360, 120], "prepayment": ["150 PSA", "6 CPR"],
                          "default": ["100 SDA", "1 CDR"], "lag": [12, 6], "severity": [20, 30]}, index=["A", "B"])
    months = standard.default_flows(**pools)
    assert months.groupby("pool").size().to_dict() == {"A": 360, "B": 120}
    totals = standard.default_flows(**pools, totals=True)
    assert list(totals.index) == ["A", "B"]
    assert round(totals.loc["A", "cumulative_default_rate"], 2) == 2.78


@pytest.mark.parametrize("change, message", [({"prepayment": "fast"}, "150 PSA"), ({"default": "2 PSA"}, "100 SDA"),
                                             ({"severity": 120}, "severity"), ({"net_coupon": 9}, "net coupon"),
                                             ({"wam": 360.7}, "wam must be a whole number of months, not 360.7"),
                                             ({"lag": 11.5}, "lag must be a whole number of months, not 11.5"),
                                             ({"severity": pd.NA}, "severity: missing")])
def test_default_flows_refuse_terms_no_pool_has(change, message):
    terms = dict(balance=1e8, wac=8, wam=360, prepayment="150 PSA", default="100 SDA", lag=12, severity=20)
    with pytest.raises(ValueError, match=message):
        standard.default_flows(**{**terms, **change})


def test_cpr_history_plots_each_month_beside_the_implied_speed(tmp_path):
    import zembranox.plot

    factors = pd.Series([0.85150625, 0.84732282, 0.84300000, 0.84400000], index=["6/89", "7/89", "8/89", "9/89"])
    fig = zembranox.plot.cpr_history(factors, wac=9.5, original_term=359, wam=344, age=16, implied_cpr=6.5)
    lines = {line.get_label(): line for line in fig.axes[0].get_lines()}
    assert list(lines) == ["CPR from factors", "implied by price 6.5 %"]
    cprs = list(lines["CPR from factors"].get_ydata())
    assert round(cprs[0], 4) == 5.1000  # the printed month
    assert math.isnan(cprs[2])  # the factor rose: no speed that month
    fig.savefig(tmp_path / "cpr.png")
    assert [label.get_text() for label in fig.axes[0].get_xticklabels() if label.get_text()] == ["7/89", "8/89", "9/89"]
    # A plain list: the months are counted from 1.
    plain = zembranox.plot.cpr_history(list(factors), wac=9.5, original_term=359, wam=344, age=16)
    assert list(plain.axes[0].get_lines()[0].get_xdata()) == [1, 2, 3]


def test_default_runoff_draws_balances_defaults_and_losses():
    import zembranox.plot

    flows = standard.default_flows(1e8, 8, 360, "150 PSA", "100 SDA", lag=12, severity=20)
    fig = zembranox.plot.default_runoff(flows)
    lines = {line.get_label(): line for line in fig.axes[0].get_lines()}
    assert list(lines) == ["performing balance", "in foreclosure", "defaults to date", "losses to date"]
    assert lines["defaults to date"].get_ydata()[-1] == pytest.approx(flows["new_defaults"].sum())
    assert lines["losses to date"].get_ydata()[-1] == pytest.approx(flows["loss"].sum())


def test_totals_are_the_engines_as_the_batch_tool_writes_them():
    # The batch tool's --totals of this pool, as docs/standard-formulas.md shows them: the same sums to the bit,
    # not the frame's months added up again.
    totals = standard.default_flows(100000000, 8, 360, "150 PSA", "100 SDA", 12, 20, totals=True)
    assert totals["months"] == 360
    assert totals["loss"] == 555200.9358734919
    assert totals["cumulative_default_rate"] == 2.776018723358722
    assert totals["cumulative_loss_rate"] == 0.555200935873492


def test_speeds_written_as_every_tool_reads_them():
    flows = standard.default_flows(1e6, 8, 360, "150PSA", "0 MDR")
    assert flows.equals(standard.default_flows(1e6, 8, 360, " 150 psa ", "0 mdr"))
    monthly = standard.default_flows(1e6, 8, 12, "0.5; 1", "0 MDR")
    # The last month repays what is left; every month before it prepays at the SMM of its place in the list.
    assert monthly["voluntary_prepayment"].iloc[:-1].gt(0).all()
    with pytest.raises(ValueError, match="prepayment: '0.1;;0.2': an empty month"):
        standard.default_flows(1e6, 8, 360, "0.1;;0.2", "0 MDR")

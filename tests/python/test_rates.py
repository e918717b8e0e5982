"""zembranox.rates and the spreads of zembranox.standard: curves, their
pickles and threads, the Z-spread of flows, a pool's spreads one by one and
over a frame, and the chart."""

import concurrent.futures
import datetime
import pickle

import numpy as np
import pandas as pd
import pytest

import zembranox.plot
from zembranox import rates, standard

TREASURIES = ([0.5, 1, 2, 5, 10, 30], [4.6, 4.8, 5.0, 5.2, 6.0, 6.5])
# A new Ginnie I 9.0 % pool of 9.5 % loans over 360 months at 150 PSA, delay 45.
POOL = dict(settle="1999-03-01", delay=45, gross=9.5, net=9.0, wam=360, speed="150 PSA")


def test_a_curve_answers_numbers_and_arrays_in_any_compounding():
    # The worked bootstrap: annual par yields 3.5 to 5.2 % at 1 to 4 years.
    curve = rates.curve_from_par([1, 2, 3, 4], [3.5, 4.2, 4.7, 5.2], frequency=1)
    zeros = curve.zero_rate(np.array([1.0, 2.0, 3.0, 4.0]), compounding=1)
    assert zeros == pytest.approx([3.5, 4.214803, 4.735245, 5.270595], abs=5e-7)
    # By hand: 1 = 0.042 d1 + 1.042 d2, d1 = 1 / 1.035.
    assert isinstance(curve.discount(2), float)
    assert curve.discount(2) == pytest.approx((1 - 0.042 / 1.035) / 1.042, abs=1e-13)
    assert curve.discount([[0.5, 1.0]]).shape == (1, 2)
    # d2 / d3 over the third year, annually and continuously.
    assert curve.forward(2, 3) == pytest.approx(100 * (curve.discount(2) / curve.discount(3) - 1))
    assert curve.forward(2, 3, compounding="continuous") == pytest.approx(
        100 * np.log(curve.discount(2) / curve.discount(3)))
    assert curve.par_yield(4, frequency=1) == pytest.approx(5.2, abs=1e-10)


@pytest.mark.parametrize("build, message", [
    (lambda: rates.curve_from_par([], []), "a curve needs at least one point"),
    (lambda: rates.curve_from_par([1, 2, 2], [4, 4, 4]), "tenor 2 is repeated"),
    (lambda: rates.curve_from_zero([2, 1], [4, 4]), "tenors must increase: 1 follows 2"),
    (lambda: rates.curve_from_zero([1, 2], [4, float("nan")]), "the rate at tenor 2 is not a number"),
    (lambda: rates.curve_from_par([1, 2], [5, 150], frequency=1), "the bootstrap fails at tenor 2"),
    (lambda: rates.curve_from_zero([1], [4], compounding=5), "compounding must be"),
])
def test_a_bad_curve_is_a_value_error_saying_why(build, message):
    with pytest.raises(rates.CurveError, match=message) as raised:
        build()
    assert isinstance(raised.value, ValueError)


def test_bad_times_and_types_are_refused():
    curve = rates.curve_from_zero(*TREASURIES)
    with pytest.raises(ValueError, match="at or after settlement"):
        curve.discount([1.0, -0.5])
    with pytest.raises(TypeError, match="compounding"):
        curve.zero_rate(1.0, compounding=2.5)
    with pytest.raises(TypeError, match="zembranox.rates.Curve"):
        standard.z_spread(**POOL, price=100, curve=TREASURIES)


def square_of_discount(curve):
    return curve.discount(7.5) ** 2


# A curve goes to another process by its quotes and comes back the same; one
# curve serves many threads at once.
def test_a_curve_pickles_and_serves_threads(tmp_path):
    curve = rates.curve_from_par(*TREASURIES, frequency=12)
    again = pickle.loads(pickle.dumps(curve))
    assert (again.input, again.tenors, again.rates, again.compounding) == ("par_yield", *TREASURIES, 12)
    assert again.discount(7.5) == curve.discount(7.5)
    with concurrent.futures.ProcessPoolExecutor(1) as processes:
        assert processes.submit(square_of_discount, curve).result() == curve.discount(7.5) ** 2
    with concurrent.futures.ThreadPoolExecutor(4) as threads:
        priced = list(threads.map(lambda p: standard.z_spread(**POOL, price=p, curve=curve), [99, 100, 101] * 4))
    assert priced[:3] * 4 == priced


# Adams and Smith, "Introduction to Fixed-Income Valuation", CFA Program
# Curriculum 2020 Level I, vol. 5: 6 % annual coupons for two years at
# 100.125 over spot rates 2.10 % and 3.635 % is a Z-spread of 234.22 bp.
def test_the_published_z_spread_by_times_or_by_dates():
    spots = rates.curve_from_zero([1, 2], [2.10, 3.635], compounding=1)
    assert round(rates.z_spread(spots, times=[1, 2], amounts=[6, 106], price=100.125), 2) == 234.22
    # 2021-01-04 to 2022-01-04 and 2023-01-04: 365 and 730 days, one and two years.
    dated = rates.z_spread(spots, dates=["2022-01-04", datetime.date(2023, 1, 4)], settle="2021-01-04",
                           amounts=[6, 106], price=100.125)
    assert dated == pytest.approx(rates.z_spread(spots, times=[1, 2], amounts=[6, 106], price=100.125), abs=1e-9)
    assert rates.price_at_z_spread(spots, times=[1, 2], amounts=[6, 106], z_spread=234.22) == pytest.approx(
        100.125, abs=1e-4)
    with pytest.raises(ValueError, match="before settlement"):
        rates.z_spread(spots, times=[-1], amounts=[1], price=1)
    with pytest.raises(TypeError, match="settle"):
        rates.z_spread(spots, dates=["2022-01-04"], amounts=[6], price=5)


def test_a_pools_spreads_one_by_one_and_over_a_frame():
    curve = rates.curve_from_par(*TREASURIES)
    one = standard.z_spread(**POOL, price=100, curve=curve)
    # The yield 9.10675 less the par yield 5.2 + 0.8 x 4.77844 / 5 at the average life 9.77844.
    assert round(one["spread_to_curve"], 3) == 314.220
    back = standard.price_at_z_spread(**POOL, z_spread=one["z_spread"], curve=curve)
    assert back == pytest.approx({"price": 100.0, "accrued": 0.0}, abs=1e-9)
    frame = pd.DataFrame({**POOL, "price": ["100", "98.5", "par"]}, index=["a", "b", "c"])
    figures = standard.z_spread_frame(frame, curve)
    assert list(figures.columns) == [*frame.columns, "z_spread", "spread_to_curve", "problem"]
    assert figures.loc["a", "z_spread"] == pytest.approx(one["z_spread"], abs=1e-9)
    assert figures.loc["b", "z_spread"] > one["z_spread"]
    assert np.isnan(figures.loc["c", "z_spread"]) and figures.loc["c", "problem"] == "price: 'par' is not a number"
    prices = standard.price_at_z_spread_frame(pd.DataFrame({**POOL, "z_spread": [one["z_spread"]]}), curve)
    assert prices.loc[0, "price"] == pytest.approx(100.0, abs=1e-9)
    # Added continuously the spread is a little smaller than semi-annually.
    assert standard.z_spread(**POOL, price=100, curve=curve, compounding="continuous")["z_spread"] < one["z_spread"]


def test_the_curve_file_and_the_chart(tmp_path):
    (tmp_path / "curve.csv").write_text("tenor,zero_rate\n0.5,4.0\n10,5.0\n")
    curve = rates.read_curve(tmp_path / "curve.csv", compounding="continuous")
    assert curve.zero_rate(10) == pytest.approx(5.0, abs=1e-12)
    (tmp_path / "bad.csv").write_text("tenor,zero_rate\n0.5,four\n")
    with pytest.raises(ValueError, match=r"bad\.csv, line 2: zero_rate: not a number"):
        rates.read_curve(tmp_path / "bad.csv")
    fig = zembranox.plot.yield_curve(curve)
    assert [line.get_label() for line in fig.axes[0].lines] == [
        "par yield", "zero rate", "1-month forward", "quoted zero rate"]
    assert len(fig.axes[0].lines[0].get_xdata()) == 120

"""zembranox.standard: the market's yield example from Python, one pool or a frame of them."""

import datetime
import math

import numpy as np
import pandas as pd
import pytest

from zembranox import standard

# A new Ginnie I 9.0 % pool of 9.5 % loans over 360 months at 150 PSA, delay 45.
EXAMPLE = dict(delay=45, gross=9.5, net=9.0, wam=360, speed="150 PSA")


def test_the_yield_example_to_its_printed_digits():
    figures = standard.price_yield("1999-03-01", price=100, **EXAMPLE)
    printed = {"yield": (9.10675, 5), "mortgage_yield": (8.93863, 5), "average_life": (9.77844, 5),
               "macaulay_duration": (5.73147, 5), "modified_duration": (5.48186, 5), "convexity": (0.544326, 6)}
    for name, (value, decimals) in printed.items():
        assert round(figures[name], decimals) == value, name
    later = standard.price_yield(datetime.date(1999, 3, 8), price=100, **EXAMPLE)
    assert round(later["accrued"], 4) == 0.175 and round(later["yield"], 5) == 9.10644
    back = standard.price_yield("1999-03-08", yield_=later["yield"], **EXAMPLE)
    assert back["price"] == pytest.approx(100, abs=1e-9)


def test_total_return_and_implied_speed_of_the_example():
    held = standard.total_return("1999-03-01", price=100, horizon="1999-06-01", reinvestment=8, **EXAMPLE)
    assert held["months_held"] == 3
    assert round(held["horizon_value"], 4) == 102.2502 and round(held["bond_equivalent_return"], 3) == 9.102
    terms = {k: v for k, v in EXAMPLE.items() if k != "speed"}
    assert standard.implied_speed("1999-03-01", price=100, yield_=9.10674822, **terms) == {
        "speed": 150.0, "verdict": "found", "message": None}
    none = standard.implied_speed("1999-03-01", price=130, yield_=9.1, model="cpr", **terms)
    assert none["speed"] is None and none["verdict"] == "below-range" and none["message"]


def test_a_figure_that_cannot_be_computed_says_why():
    at_once = {**EXAMPLE, "speed": "100 CPR"}
    low = standard.price_yield("1999-03-01", yield_=-199.95, **at_once)
    assert math.isnan(low["effective_duration"]) and low["message"].startswith("no effective measures")
    assert standard.price_yield("1999-03-01", price=100, **EXAMPLE)["message"] == ""
    held = standard.total_return("1999-03-01", price=100, horizon="1999-06-01", reinvestment=8, **at_once)
    assert math.isnan(held["sale_price"]) and held["message"] == "nothing is sold: the pool has paid off by the horizon"


def test_cash_flows_with_a_vector_of_smms():
    flows = standard.cash_flows(9.5, 9.0, 3, speed=[1, 2], balance=1000)
    assert list(flows.columns) == ["month", "end_balance", "scheduled", "prepaid", "interest", "servicing",
                                   "cash_flow"]
    assert list(flows["month"]) == [1, 2, 3] and flows["end_balance"].iloc[-1] == 0
    # The last SMM carries on; the last month repays what is left.
    assert flows["prepaid"].iloc[1] == pytest.approx((1000 - flows["scheduled"].iloc[0] - flows["prepaid"].iloc[0]
                                                      - flows["scheduled"].iloc[1]) * 0.02, rel=1e-12)


@pytest.mark.parametrize("arguments, problem", [
    (dict(price=100, yield_=9.1), "give exactly one of price, yield and mortgage_yield"),
    (dict(price=100, speed="150"), "speed: '150': needs a unit"),
    (dict(price=0), "price must be above 0"),
])
def test_refusals_say_why(arguments, problem):
    with pytest.raises(ValueError, match=problem):
        standard.price_yield("1999-03-01", **{**EXAMPLE, **arguments})


# A missing value in a column of any dtype pandas gives it, and how numpy
# holds a date: the row with it gets the problem, the others their figures.
MISSING = [
    ("settle", pd.Series(pd.to_datetime(["1999-03-01", None])), "settle: missing"),
    ("settle", pd.Series(np.array(["1999-03-01", "NaT"], dtype="datetime64[D]")), "settle: missing"),
    ("settle", np.array(["1999-03-01", "NaT"], dtype="datetime64[D]"), "settle: missing"),
    ("wam", pd.Series([360, None], dtype="Int64"), "wam: missing"),
    ("delay", pd.Series([45, None], dtype="Float64"), "delay: missing"),
    ("price", pd.Series([100, None], dtype="Float64"), "give exactly one of price, yield and mortgage_yield"),
]


@pytest.mark.parametrize("name, column, problem", MISSING,
                         ids=["NaT", "numpy NaT", "numpy array NaT", "Int64 NA", "Float64 NA", "price NA"])
def test_a_missing_value_is_its_rows_problem(name, column, problem):
    arguments = {"settle": "1999-03-01", "price": 100, **EXAMPLE, name: column}
    priced = standard.price_yield(**arguments)
    assert list(priced["problem"]) == ["", problem]
    assert round(priced["yield"][0], 5) == 9.10675 and math.isnan(priced["yield"][1])
    frame = pd.DataFrame({key: value for key, value in arguments.items()})
    assert list(standard.price_yield_frame(frame)["problem"]) == ["", problem]


def test_numpy_dates_and_a_missing_one_alone():
    assert standard.price_yield(np.datetime64("1999-03-01"), price=100, **EXAMPLE) == \
        standard.price_yield("1999-03-01", price=100, **EXAMPLE)
    with pytest.raises(ValueError, match="settle: missing"):
        standard.price_yield(pd.NaT, price=100, **EXAMPLE)


def test_a_frame_of_pools_keeps_its_rows_and_their_inputs():
    frame = pd.DataFrame({"id": ["a", "b", "c"], "Settle": ["1999-03-01", "1999-03-08", "1999-02-30"],
                          "delay": 45, "gross": 9.5, "net": 9.0, "wam": 360, "speed": "150 PSA",
                          "price": [100.0, 100.0, 99.5]}, index=[10, 11, 12])
    priced = standard.price_yield_frame(frame)
    assert list(priced.index) == [10, 11, 12] and list(frame.columns) == list(priced.columns[:8])
    assert round(priced.loc[10, "yield"], 5) == 9.10675 and round(priced.loc[11, "yield"], 5) == 9.10644
    assert priced.loc[12, "problem"] == "settle: '1999-02-30' is not a date written YYYY-MM-DD"
    assert priced.loc[12, "price"] == 99.5 and math.isnan(priced.loc[12, "yield"])
    by_series = standard.price_yield(frame["Settle"], price=frame["price"], **EXAMPLE)
    assert np.array_equal(by_series["yield"].to_numpy()[:2], priced["yield"].to_numpy()[:2].astype(float))


def test_a_figure_named_like_a_column_in_another_case_goes_in_that_column():
    frame = pd.DataFrame({"SETTLE": ["1999-03-01", "1999-02-30"], "Price": [100.0, 99.5],
                          **{name.upper(): [value] * 2 for name, value in EXAMPLE.items()}})
    priced = standard.price_yield_frame(frame)
    assert [name for name in priced.columns if name.lower() == "price"] == ["Price"]
    assert list(priced["Price"]) == [100.0, 99.5]
    found = standard.implied_speed_frame(frame.drop(columns="SPEED").assign(YIELD=[9.10674822, 9.1]))
    assert list(found.columns[-4:]) == ["speed", "verdict", "message", "problem"]
    assert found.loc[0, "speed"] == 150.0 and math.isnan(found.loc[0, "message"])


# New 8 % loans at 150 PSA, bought at par with a 55-day delay; the figures under
# 100 SDA, 12 months' lag and 20 % severity are the reference computation's of
# the engine's tests.
DEFAULTED = dict(delay=55, gross=8, net=8, wam=360, speed="150 PSA", price=100)


def test_price_yield_under_defaults_one_pool_and_a_frame():
    clean = standard.price_yield("1999-03-01", **DEFAULTED)
    assert standard.price_yield("1999-03-01", default="0 SDA", lag=12, severity=20, **DEFAULTED) == clean
    sda = standard.price_yield("1999-03-01", default="100 SDA", lag=12, severity=20, **DEFAULTED)
    assert round(sda["yield"], 5) == 7.97525 and round(sda["average_life"], 5) == 9.42347
    kept = standard.price_yield("1999-03-01", default="100 SDA", lag=12, severity=20, advanced=False, **DEFAULTED)
    assert round(kept["yield"], 5) == 7.94589
    frame = pd.DataFrame({"settle": "1999-03-01", "default": ["100 SDA", "100 SDA", None], "lag": [12, None, 12],
                          "severity": 20, "advanced": [np.True_, True, True], **DEFAULTED})
    priced = standard.price_yield_frame(frame)
    assert priced.loc[0, "yield"] == sda["yield"]
    assert list(priced["problem"][1:]) == ["lag: missing", "default: missing, though lag is given"]

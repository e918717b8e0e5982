"""The desk figures from Python: the desk columns of analyse and analyse_frame,
desk_figures, the implied speeds and the price/yield table."""

import math

import numpy as np
import pandas as pd
import pytest

import zembranox
from loan_frames import LOANS, loan_frame, same

WORKED = (100000, 9.5, 300, 8.37, 105000)
DESK_MONTHLY = ["implied_cpr", "implied_psa", "average_life_cpr"]
MODELS = {"annual": [0, 13.3, 50, 100], "cpr": [0, 6, 25, 100], "psa": [0, 100, 300, 5000]}


def test_the_worked_example_has_its_desk_columns():
    figures = zembranox.analyse(*WORKED, desk=True)
    # The program's model at 13.3 annual (average life, duration, the bond
    # equivalent of the last trial's 8.36), and the standard monthly model's
    # speeds: tests/reference/desk_figures.py recomputes these.
    assert {name: figures[name] for name in zembranox.DESK_COLUMNS} == {
        "average_life": 6.45, "modified_duration": 4.37, "bond_equivalent_yield": 8.51, "implied_cpr": 11.73,
        "implied_psa": 259.6, "average_life_cpr": 6.68, "desk_message": None}
    assert list(figures) == [*zembranox.TERM_COLUMNS, *zembranox.DESK_INPUT_COLUMNS, *zembranox.RESULT_COLUMNS,
                             *zembranox.DESK_COLUMNS, "trial_list", "year_end_balances"]
    plain = zembranox.analyse(*WORKED)
    assert all(figures[name] == plain[name] for name in plain)


# Rows of the loan table, then the worked example at a net rate and an age:
# frame and single loan field by field.
DESK_LOANS = [(*loan["terms"], None, 0) for loan in LOANS] + [
    (*WORKED, 9.0, 24),     # a lower net coupon: a far slower implied speed
    (*WORKED, 8.0, 0),      # a premium at a yield above the net rate: no speed
    (*WORKED, "9.125", "360"),
]


def desk_frame():
    frame = pd.DataFrame(DESK_LOANS, columns=[*zembranox.TERM_COLUMNS, "Net_Rate", "AGE"], dtype=object)
    frame.index = [f"loan{i}" for i in range(len(frame))]
    return frame


def test_frame_gives_what_analyse_gives_with_the_desk():
    frame = desk_frame()
    out = zembranox.analyse_frame(frame, jobs=3, desk=True)
    assert list(out.columns) == [*frame.columns, *zembranox.RESULT_COLUMNS, *zembranox.DESK_COLUMNS]
    for name in zembranox.DESK_COLUMNS[:-1]:
        assert out[name].dtype == np.float64
    for label, row in zip(out.index, DESK_LOANS):
        figures = zembranox.analyse(*row[:5], net_rate=row[5], age=row[6], desk=True)
        for name in (*zembranox.RESULT_COLUMNS, *zembranox.DESK_COLUMNS):
            assert same(out.loc[label, name], figures[name]), (label, name, out.loc[label, name], figures[name])
    # Only a result has the annual model's figures; the refused loan has none.
    assert out["average_life"].notna().tolist() == (out["outcome"] == "result").tolist()
    assert out.loc["loan5", "outcome"] == "refused" and out.loc["loan5", DESK_MONTHLY].isna().all()
    assert out.loc["loan7", "desk_message"].startswith("no speed gives the yield at this price")
    assert out.loc["loan6", "implied_cpr"] < out.loc["loan0", "implied_cpr"]


def test_absent_desk_columns_are_the_stated_rate_and_new_loans():
    frame = loan_frame(LOANS[:1] * 2)
    with_columns = frame.assign(net_rate=[None, 9.5], age=[0, None])
    expected = zembranox.analyse_frame(frame, desk=True)
    got = zembranox.analyse_frame(with_columns, desk=True)
    pd.testing.assert_frame_equal(got.drop(columns=["net_rate", "age"]), expected)
    assert expected.loc["loan0", "implied_cpr"] == 11.73


BAD_DESK_CELLS = [
    ("net_rate", 9.1255, "column net_rate: more decimals than the field holds"),
    ("net_rate", "-1", "column net_rate: a sign is not taken"),
    ("net_rate", True, "column net_rate: not a number"),
    ("age", 2.5, "column age: the field holds whole numbers only"),
    ("age", 1000, "column age: more digits before the point than the field holds"),
    ("age", "old", "column age: not a number"),
]


@pytest.mark.parametrize("column, cell, message", BAD_DESK_CELLS, ids=[repr(c[1]) for c in BAD_DESK_CELLS])
def test_a_bad_desk_cell_makes_its_row_invalid_and_no_other(column, cell, message):
    frame = loan_frame(LOANS[:1] * 3).assign(net_rate=None, age=0).astype(object)
    frame.loc["loan1", column] = cell
    out = zembranox.analyse_frame(frame, desk=True)
    assert out.loc["loan1", "outcome"] == "invalid"
    assert out.loc["loan1", "message"] == f"row loan1, {message}"
    assert out.loc["loan1", list(zembranox.DESK_COLUMNS[:-1])].isna().all()
    assert out.loc[["loan0", "loan2"], "implied_cpr"].tolist() == [11.73, 11.73]
    # Without the desk the column is only carried.
    assert zembranox.analyse_frame(frame).loc["loan1", "outcome"] == "result"


def test_an_empty_frame_gives_the_desk_columns():
    empty = zembranox.analyse_frame(loan_frame().iloc[:0], desk=True)
    assert list(empty.columns) == [*zembranox.TERM_COLUMNS, *zembranox.RESULT_COLUMNS, *zembranox.DESK_COLUMNS]


def test_implied_speeds_of_the_worked_example_and_their_verdicts():
    assert zembranox.implied_cpr(*WORKED) == {"speed": 11.73, "verdict": "found", "message": None}
    assert zembranox.implied_psa(*WORKED) == {"speed": 259.6, "verdict": "found", "message": None}
    # At the implied CPR the yield at the price paid is the required yield.
    assert zembranox.desk_figures(*WORKED, 11.73, model="cpr")["yield_at_price"] == 8.37
    assert zembranox.desk_figures(*WORKED, 259.6, model="psa")["yield_at_price"] == 8.37
    no_speed = zembranox.implied_cpr(*WORKED, net_rate=8)
    assert no_speed["speed"] is None and no_speed["verdict"] == "no-speed"
    assert no_speed["message"].startswith("no speed gives the yield at this price")
    every = zembranox.implied_psa(100000, 9.5, 300, 9.5, 100000)
    assert every["speed"] is None and every["verdict"] == "every-speed"
    above = zembranox.implied_cpr(100000, 9.5, 300, 1, 105000, age=0)
    assert above["speed"] == 83.65
    # Past 5,000 PSA: the ramp runs on to the speed that prepays everything in the first month.
    fast = zembranox.implied_psa(100000, 9.5, 300, 1, 105000)
    assert fast == {"speed": 6250.0, "verdict": "found", "message": None}
    yields = [zembranox.desk_figures(100000, 9.5, 300, 1, 105000, psa, model="psa")["yield_at_price"]
              for psa in (6249.9, 6250.1)]
    assert yields[0] > 1.0 > yields[1]
    assert zembranox.implied_cpr(100000, 9.5, 360, 10.5, 90000)["verdict"] == "below-range"


def test_desk_figures_at_the_implied_annual_prepayment():
    figures = zembranox.desk_figures(*WORKED, 13.3)
    assert list(figures) == ["yield_at_price", "price", "price_percent", "average_life", "macaulay_duration",
                             "modified_duration", "bond_equivalent_yield"]
    assert figures["yield_at_price"] == 8.36  # the search screen's last trial, 13.3 yielding 8.36
    # Of the unrounded yield, which rounds to 8.36: not of 8.36 itself.
    assert 200 * ((1 + 8.355 / 1200) ** 6 - 1) <= figures["bond_equivalent_yield"] < 200 * ((1 + 8.365 / 1200) ** 6 - 1)
    assert figures["bond_equivalent_yield"] != pytest.approx(200 * ((1 + 8.36 / 1200) ** 6 - 1), abs=1e-6)
    required = float(np.float32(8.37))  # the required yield is a single
    assert figures["modified_duration"] == pytest.approx(figures["macaulay_duration"] / (1 + required / 1200), abs=1e-12)
    assert figures["price_percent"] == pytest.approx(figures["price"] / 1000)
    # Discounted at the yield it returns, the pool is worth about what was paid
    # (8.36 is the rounded yield: within a few dollars).
    assert zembranox.desk_figures(*WORKED, 13.3, at_yield=8.36)["price"] == pytest.approx(105000, abs=50)


def level_payment(principal, rate, months):
    i = rate / 1200
    return principal * i / (1 - (1 + i) ** -months)


def test_no_prepayment_has_the_closed_forms_in_every_model():
    i, n = 9.5 / 1200, 300
    # Average life of a level-payment loan, in months: N / (1 - (1 + i)^-N) - 1/i.
    life = (n / (1 - (1 + i) ** -n) - 1 / i) / 12
    for model in MODELS:
        assert zembranox.desk_figures(*WORKED, 0, model=model)["average_life"] == pytest.approx(life, rel=1e-6)
    table = zembranox.price_yield_table(*WORKED, speeds=[0], prices=[100], model="cpr")
    # The balance after k level payments: P ((1 + i)^N - (1 + i)^k) / ((1 + i)^N - 1).
    balances = [100 * ((1 + i) ** n - (1 + i) ** (12 * year)) / ((1 + i) ** n - 1) for year in range(1, 26)]
    assert table.decrement[0.0].tolist() == pytest.approx(balances, abs=1e-6)
    assert table.average_life[0.0] == pytest.approx(life, rel=1e-6)


@pytest.mark.parametrize("model", MODELS)
def test_at_the_balance_and_the_stated_rate_every_speed_yields_the_rate(model):
    # A level-payment loan bought at its balance returns its coupon whatever is prepaid when.
    par = (100000, 9.5, 300, 9.5, 100000)
    speeds = MODELS[model]
    table = zembranox.price_yield_table(*par, speeds=speeds, prices=[100], model=model)
    assert table.yields.loc[100.0].tolist() == [9.5] * len(speeds)
    for speed in speeds:
        assert round(zembranox.desk_figures(*par, speed, model=model)["price_percent"], 3) == 100.0


def test_the_price_yield_table_in_frames():
    speeds, prices = [0, 13.3, 30], [95, 100, 105, 110]
    table = zembranox.price_yield_table(*WORKED, speeds=speeds, prices=prices, model="annual")
    yields, life, duration, decrement = table
    assert yields.index.name == "price" and yields.columns.name == "annual"
    assert yields.index.tolist() == prices and yields.columns.tolist() == speeds
    # The worked example's last trial: 13.3 annual at 105 % yields 8.36.
    assert yields.loc[105.0, 13.3] == 8.36
    for speed in speeds:
        column = yields[float(speed)]
        assert column.is_monotonic_decreasing  # paying more yields less
        assert column[105.0] == zembranox.desk_figures(*WORKED, speed)["yield_at_price"]
        assert duration[float(speed)] == zembranox.desk_figures(*WORKED, speed)["modified_duration"]
    assert life.is_monotonic_decreasing  # faster prepayment, shorter life
    assert decrement.index.tolist() == list(range(1, 26)) and decrement.index.name == "year"
    assert decrement.loc[25].tolist() == [0.0] * 3
    assert list(life.index) == speeds
    empty = zembranox.price_yield_table(*WORKED, speeds=[], prices=[])
    assert empty.yields.shape == (0, 0) and empty.decrement.shape == (25, 0)


def test_a_yield_out_of_reach_is_nan_in_the_table():
    # Bought at 1 % of the balance, the loan returns some 87 % a month on
    # its payments alone (873.70 / 1000), within the search's limit of 100 %;
    # at 50 CPR the first month's prepayment lifts it past the limit, which a
    # table still shows. At 0.5 % and 50 CPR the rate of return's search
    # overflows: that cell alone has no yield.
    table = zembranox.price_yield_table(*WORKED, speeds=[0, 50], prices=[1, 0.5, 100], model="cpr")
    assert table.yields.loc[1.0, 0.0] == 1048.44
    assert table.yields.loc[1.0, 50.0] > 1200
    assert math.isnan(table.yields.loc[0.5, 50.0])
    assert table.yields.loc[100.0].tolist() == [9.5, 9.5]
    figures = zembranox.desk_figures(*WORKED[:4], 1000, 50, model="cpr")
    assert figures["yield_at_price"] is None and figures["bond_equivalent_yield"] is None
    assert not math.isnan(figures["average_life"])


def scalar_or_reason(call):
    """What one loan's call gives, or the reason it raises ValueError."""
    try:
        return call()
    except ValueError as error:
        return str(error)


def test_the_desk_functions_take_a_frame_row_by_row():
    frame = desk_frame()
    frame.loc["loan9"] = [100000, 9.5, 300, 8.37, 0, None, 0]  # a price the engine refuses
    implied = {"cpr": zembranox.implied_cpr(frame, jobs=2), "psa": zembranox.implied_psa(frame)}
    figures = zembranox.desk_figures(frame, speed=6, model="cpr")
    assert list(figures.columns) == [*zembranox.desk_figures(*WORKED, 6), "message"]
    for label, row in frame.iterrows():
        terms = dict(zip(zembranox.TERM_COLUMNS, row[:5]), net_rate=None if pd.isna(row["Net_Rate"]) else row["Net_Rate"],
                     age=row["AGE"])
        for model, function in (("cpr", zembranox.implied_cpr), ("psa", zembranox.implied_psa)):
            one = scalar_or_reason(lambda: function(**terms))
            got = implied[model].loc[label]
            if isinstance(one, str):
                assert (got["verdict"], got["message"]) == ("invalid", one) and math.isnan(got["speed"])
            else:
                assert same(got["speed"], one["speed"]) and got["verdict"] == one["verdict"], (label, model)
                assert same(got["message"], one["message"])
        one = scalar_or_reason(lambda: zembranox.desk_figures(**terms, speed=6, model="cpr"))
        if isinstance(one, str):
            assert figures.loc[label, "message"] == one
        else:
            assert all(same(figures.loc[label, name], value) for name, value in one.items()), label
    assert implied["cpr"]["verdict"].dtype == "category"
    assert implied["cpr"].loc["loan9", "message"] == "price paid must be above 0"


def test_single_values_stand_for_every_row_of_a_column():
    yields = pd.Series([8.37, 8.5, 9.0], index=["a", "b", "c"])
    got = zembranox.implied_cpr(100000, 9.5, 300, yields, 105000)
    assert got.index.tolist() == ["a", "b", "c"]
    for y, speed in zip(yields, got["speed"]):
        assert same(speed, zembranox.implied_cpr(100000, 9.5, 300, y, 105000)["speed"])
    # A speed a row, and an at_yield a row with NaN for the row's required yield.
    figures = zembranox.desk_figures(*WORKED, speed=np.array([0, 13.3]), at_yield=[math.nan, 8.0])
    assert figures.loc[0, "price"] == zembranox.desk_figures(*WORKED, 0)["price"]
    assert figures.loc[1, "price"] == zembranox.desk_figures(*WORKED, 13.3, at_yield=8.0)["price"]
    with pytest.raises(ValueError, match="the columns differ in length"):
        zembranox.implied_psa(100000, 9.5, 300, [8.37, 8.5], [105000] * 3)
    with pytest.raises(TypeError, match="takes the terms from the frame"):
        zembranox.implied_cpr(loan_frame(), 9.5)


def test_a_missing_value_of_a_nullable_column_is_its_rows_message():
    principals = pd.Series([100000, None], dtype="Int64")
    found = zembranox.implied_cpr(principals, 9.5, 300, pd.Series([8.37, 8.37], dtype="Float64"), 105000)
    assert found["speed"][0] == 11.73 and list(found["verdict"]) == ["found", "invalid"]
    assert found["message"][1] == "column principal: empty"
    figures = zembranox.desk_figures(*WORKED, speed=pd.Series([6.0, None], dtype="Float64"), model="cpr")
    assert figures.loc[0, "price"] == zembranox.desk_figures(*WORKED, 6.0, model="cpr")["price"]
    assert math.isnan(figures.loc[1, "price"]) and figures.loc[1, "message"] == "CPR must be 0 to 100 %"

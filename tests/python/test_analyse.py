"""One loan through analyse and a frame of them through analyse_frame: the
program's figures, the same in both, whatever kind of column holds the terms."""

import decimal
import math

import numpy as np
import pandas as pd
import pytest

import zembranox
from loan_frames import LOANS, loan_frame, same

FIGURES = ["payment", "yield_no_prepay", "yield_two_payments", "implied_prepay"]


@pytest.mark.parametrize("loan", LOANS, ids=lambda loan: loan["outcome"])
def test_analyse_gives_the_programs_figures(loan):
    figures = zembranox.analyse(*loan["terms"])
    for name, expected in loan.items():
        if name != "terms":
            assert same(figures[name], expected), (loan["terms"], name, figures[name])
    assert list(figures) == [*zembranox.TERM_COLUMNS, *zembranox.RESULT_COLUMNS, "trial_list", "year_end_balances"]
    assert figures["yield"] == loan["terms"][3]


def test_worked_example_keeps_its_trials_and_year_ends():
    figures = zembranox.analyse(100000, 9.5, 300, 8.37, 105000)
    trials = figures["trial_list"]
    assert len(trials) == figures["trials"] == 11
    assert trials[0] == {"rate": 50.0, "yield": 6.70}  # the first trial of the search screen
    assert trials[-1] == {"rate": 13.3, "yield": 8.36}
    balances = figures["year_end_balances"]
    assert [row["year"] for row in balances] == list(range(1, 26))  # 300 months, 25 whole years
    assert balances[-1]["balance"] == 0.0
    assert all(a["balance"] > b["balance"] for a, b in zip(balances, balances[1:]))
    assert zembranox.analyse(100000, 9.5, 360, 10.5, 90000)["year_end_balances"] == []


def test_frame_gives_what_analyse_gives_field_by_field():
    frame = loan_frame()
    out = zembranox.analyse_frame(frame, jobs=2)
    assert list(out.columns) == [*zembranox.TERM_COLUMNS, *zembranox.RESULT_COLUMNS]
    assert out.index.equals(frame.index)
    for label, row in out.iterrows():
        figures = zembranox.analyse(*frame.loc[label, list(zembranox.TERM_COLUMNS)])
        for name in zembranox.RESULT_COLUMNS:
            assert same(row[name], figures[name]), (label, name, row[name], figures[name])
    assert {name: str(out[name].dtype) for name in zembranox.RESULT_COLUMNS} == {
        "payment": "float64", "yield_no_prepay": "float64", "yield_two_payments": "float64", "outcome": "category",
        "implied_prepay": "float64", "trials": "Int64", "message": "object"}
    # Every outcome is a category, whichever the frame holds; an empty message is NaN.
    assert list(out["outcome"].cat.categories) == zembranox.OUTCOMES
    assert out["message"].isna().tolist() == [True] + [False] * 5


# Each kind of column a frame may hold the worked example's terms in.
COLUMN_KINDS = {
    "text": lambda values: pd.Series([str(v) for v in values], dtype=object),
    "pandas string": lambda values: pd.Series([str(v) for v in values], dtype="string"),
    "float32": lambda values: pd.Series(values, dtype="float32"),
    "nullable Float64": lambda values: pd.Series(values, dtype="Float64"),
    "decimal": lambda values: pd.Series([decimal.Decimal(str(v)) for v in values], dtype=object),
    "categorical": lambda values: pd.Series([str(v) for v in values], dtype="category"),
}


@pytest.mark.parametrize("kind", COLUMN_KINDS)
def test_every_kind_of_column_reads_as_typed(kind):
    frame = pd.DataFrame({name: COLUMN_KINDS[kind]([value] * 3)
                          for name, value in zip(zembranox.TERM_COLUMNS, LOANS[0]["terms"])})
    out = zembranox.analyse_frame(frame)
    assert list(out["implied_prepay"]) == [13.3] * 3, out["message"].tolist()
    assert list(out["payment"]) == [873.70] * 3


def test_narrow_integer_columns_read_as_whole_numbers():
    frame = loan_frame(LOANS[:1]).astype({"principal": "uint32", "months": "int16", "price": "int32"})
    assert zembranox.analyse_frame(frame)["implied_prepay"].tolist() == [13.3]


# Cells the entry field cannot take, and what each row says. The other rows
# of the same frame keep their figures.
BAD_CELLS = [
    ("rate", None, "column rate: empty"),
    ("rate", math.nan, "column rate: empty"),
    ("rate", pd.NA, "column rate: empty"),
    ("rate", "", "column rate: empty"),
    ("rate", "9,5", "column rate: a decimal comma is not taken"),
    ("price", "105,000", "column price: a thousands separator is not taken"),
    ("rate", "abc", "column rate: not a number"),
    ("rate", True, "column rate: not a number"),
    ("rate", [9.5], "column rate: not a number"),
    ("rate", math.inf, "column rate: not a number"),
    ("rate", 9.5001, "column rate: more decimals than the field holds"),
    ("yield", 0.1 + 0.2, "column yield: more decimals than the field holds"),
    ("months", 300.5, "column months: the field holds whole numbers only"),
    ("months", -300, "column months: a sign is not taken"),
    ("price", 1e5, None),  # 100000, read as a whole number, not "1e+05": a premium refused
    ("principal", 10**10, "column principal: more digits before the point than the field holds"),
    ("principal", 10**30, "column principal: more digits before the point than the field holds"),
    ("principal", "1e5", "column principal: an exponent is not taken"),
]


@pytest.mark.parametrize("column, cell, message", BAD_CELLS, ids=[repr(c[1]) for c in BAD_CELLS])
def test_a_bad_cell_makes_its_row_invalid_and_no_other(column, cell, message):
    frame = loan_frame(LOANS[:1] * 3).astype(object)
    frame.loc["loan1", column] = cell
    out = zembranox.analyse_frame(frame)
    if message is None:
        assert out.loc["loan1", "outcome"] == "refused"
        assert out.loc["loan1", "message"] == "Yield < Coupon: Premium purchase required!"
    else:
        assert out.loc["loan1", "outcome"] == "invalid"
        assert out.loc["loan1", "message"] == f"row loan1, {message}"
        assert math.isnan(out.loc["loan1", "payment"]) and out.loc["loan1", "trials"] is pd.NA
    assert out.loc[["loan0", "loan2"], "implied_prepay"].tolist() == [13.3, 13.3]


def test_the_first_bad_column_names_the_row():
    frame = pd.DataFrame({"Principal": ["x", 100000], "RATE": [9.5, None], "months": [300, 300],
                          "Yield": [None, 8.37], "price": [105000, 105000]}, index=[7, 7])
    out = zembranox.analyse_frame(frame)
    assert out["message"].tolist() == ["row 7, column principal: not a number", "row 7, column rate: empty"]
    assert list(out.columns[:5]) == ["Principal", "RATE", "months", "Yield", "price"]


def test_the_argument_is_never_changed():
    frame = loan_frame()
    frame["note"] = "kept"
    before = frame.copy()
    out = zembranox.analyse_frame(frame)
    pd.testing.assert_frame_equal(frame, before)
    assert (out["note"] == "kept").all()


# A column named like a result, in any case, would be overwritten or kept
# beside it: refused as the batch tool refuses the header.
CLASHING_COLUMNS = [
    ("message", {}), ("Trials", {}), ("IMPLIED_PREPAY", {}), ("implied_cpr", {"desk": True}),
    ("Desk_Message", {"desk": True}), ("rounded", {"decimals": "round"}),
]


@pytest.mark.parametrize("column, options", CLASHING_COLUMNS, ids=[c[0] for c in CLASHING_COLUMNS])
def test_a_column_named_like_a_result_is_refused(column, options):
    with pytest.raises(ValueError, match=f"the column '{column}' has the name of one analyse_frame adds"):
        zembranox.analyse_frame(loan_frame().assign(**{column: "x"}), **options)


def test_a_desk_column_is_only_carried_without_the_desk():
    out = zembranox.analyse_frame(loan_frame().assign(implied_cpr="mine"))
    assert (out["implied_cpr"] == "mine").all()
    again = zembranox.analyse_frame(out.drop(columns=zembranox.RESULT_COLUMNS).assign(**{"yield": 8.5}))
    assert again.loc["loan0", "implied_prepay"] != out.loc["loan0", "implied_prepay"]


def test_an_empty_frame_gives_the_result_columns():
    out = zembranox.analyse_frame(loan_frame().iloc[:0])
    assert len(out) == 0
    assert list(out.columns) == [*zembranox.TERM_COLUMNS, *zembranox.RESULT_COLUMNS]
    assert out["payment"].dtype == np.float64 and out["trials"].dtype == "Int64"


def test_many_threads_give_what_one_gives():
    # Yields along what the worked example's terms can reach, and some beyond.
    frame = pd.DataFrame({"principal": 100000, "rate": 9.5, "months": 300,
                          "yield": np.round(np.arange(5000) % 400 * 0.01 + 6.5, 2), "price": 105000})
    alone = zembranox.analyse_frame(frame, jobs=1)
    pd.testing.assert_frame_equal(zembranox.analyse_frame(frame, jobs=7), alone)
    pd.testing.assert_frame_equal(zembranox.analyse_frame(frame), alone)
    assert set(alone["outcome"]) >= {"result", "yield-unattainable"}

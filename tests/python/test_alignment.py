"""Series arguments aligned on their index labels, as pandas arithmetic aligns
them, in every function that takes several, the result under the first
Series' index; indexes that do not hold the same labels refused rather than
guessed at."""

import re

import numpy as np
import pandas as pd
import pytest

import zembranox
from zembranox import standard

WORKED = (100000, 9.5, 300, 8.37, 105000)
POOL = dict(delay=45, gross=9.5, net=9.0, wam=360)
FIRST = pd.Series([1e5, 1e5], index=["a", "b"])


def reverse(*values):
    """A second Series, under the first's labels in the other order."""
    return pd.Series(values, index=["b", "a"])


# Each call with the first Series (index a, b) and a second in the other
# order: the worked example's yield and one beyond the yield with no
# prepayment, or two speeds, two default rates, two factors.
CALLS = [
    ("implied_cpr", lambda y: zembranox.implied_cpr(FIRST, 9.5, 300, y, 105000), reverse(9.0, 8.37)),
    ("implied_psa", lambda y: zembranox.implied_psa(FIRST, 9.5, 300, y, 105000), reverse(9.0, 8.37)),
    ("desk_figures", lambda y: zembranox.desk_figures(FIRST, 9.5, 300, 8.37, 105000, speed=y, model="cpr"),
     reverse(6.0, 12.0)),
    ("desk_figures on a frame", lambda y: zembranox.desk_figures(
        pd.DataFrame(dict(zip(zembranox.TERM_COLUMNS, WORKED)), index=["a", "b"]), speed=y, model="cpr"),
     reverse(6.0, 12.0)),
    ("price_yield", lambda y: standard.price_yield("1999-03-01", speed=FIRST.map({1e5: "150 PSA"}), price=y,
                                                   **POOL), reverse(100.0, 101.5)),
    ("implied_speed", lambda y: standard.implied_speed("1999-03-01", price=FIRST / 1000, yield_=y, **POOL),
     reverse(9.0, 9.10674822)),
    ("historical_speed", lambda y: standard.historical_speed(wac=9.5, original_term=359, wam=344, age=16,
                                                             start_factor=FIRST / 1e5 * 0.85150625, end_factor=y),
     reverse(0.9, 0.84732282)),
    ("default_flows", lambda y: standard.default_flows(FIRST, 8, 360, "150 PSA", y, lag=12, severity=20, totals=True),
     reverse("100 SDA", "200 SDA")),
]


@pytest.mark.parametrize("call, second", [c[1:] for c in CALLS], ids=[c[0] for c in CALLS])
def test_series_are_matched_by_label(call, second):
    aligned = call(second)
    assert list(aligned.index) == ["a", "b"]
    pd.testing.assert_frame_equal(aligned, call(second[["a", "b"]].to_numpy()))


def test_the_issues_example():
    found = zembranox.implied_cpr(pd.Series([1e5, 1e5]), 9.5, 300, pd.Series([9.0, 8.37], index=[1, 0]), 105000)
    assert found["speed"][0] == 11.73 and np.isnan(found["speed"][1])


# Indexes that cannot be matched label for label, whatever their lengths.
MISMATCHED = [
    ("other labels", pd.Series([9.0, 8.37], index=["a", "c"])),
    ("a label twice", pd.Series([9.0, 8.37], index=["a", "a"])),
]


@pytest.mark.parametrize("labels", [["a", "c"], ["a", "a"]], ids=["other labels", "a label twice"])
@pytest.mark.parametrize("call, second", [c[1:] for c in CALLS], ids=[c[0] for c in CALLS])
def test_indexes_that_do_not_match_are_refused(call, second, labels):
    with pytest.raises(ValueError, match=re.escape("does not hold the labels of the index of")):
        call(second.set_axis(labels))

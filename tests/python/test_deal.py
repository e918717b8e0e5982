"""zembranox.deal and zembranox.plot.deal: a CMO's tranches as frames.

Every month of every tranche is held to tests/reference/deal_figures.py, a
computation of the textbook deals of its own, at speeds from none to fast;
the rest is worked from those figures as each test says.
"""

import importlib.util
import json
import pathlib
import pickle

import matplotlib
import matplotlib.figure
import numpy as np
import pandas as pd
import pytest

matplotlib.use("Agg")

import zembranox  # noqa: E402
import zembranox.plot  # noqa: E402
from zembranox import deal  # noqa: E402

_REFERENCE = pathlib.Path(__file__).resolve().parents[1] / "reference" / "deal_figures.py"
_spec = importlib.util.spec_from_file_location("deal_figures", _REFERENCE)
reference = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(reference)

COLLATERAL = {"balance": 400e6, "gross": 8.125, "net": 7.5, "wam": 357, "age": 3,
              "settle": "2024-03-12", "delay": 55}


def classes(*tranches):
    return {"collateral": COLLATERAL, "tranches": list(tranches)}


def seq(name, balance, coupon=7.5, kind="sequential", **more):
    return {"name": name, "balance": balance, "coupon": coupon, "type": kind, **more}


SEQUENTIAL = classes(*(seq(name, balance) for name, balance in reference.SEQUENTIAL))
ACCRUAL = classes(*(seq(name, balance, kind="accrual" if name == "Z" else "sequential")
                    for name, balance in reference.ACCRUAL))
PAC = classes(seq("P", 243.8e6, kind="pac", collar=["90 PSA", "300 PSA"]), seq("S", 156.2e6, kind="support"))
TAC = classes(seq("P", 250e6, kind="tac", collar="200 PSA"), seq("S", 150e6, kind="support"))
FLOATERS = classes(seq("A", 194.5e6), seq("B", 36e6),
                   seq("C", 96.5e6, index=reference.LIBOR, floaters=[
                       {"name": "FL", "type": "floater", "balance": 72.375e6, "margin": 0.5, "cap": 10},
                       {"name": "IFL", "type": "inverse_floater", "balance": 24.125e6, "margin": 28.5,
                        "multiplier": 3, "cap": 28.5}]),
                   seq("D", 73e6))
STRIPS = classes({"name": "IO", "type": "io", "coupon": 1.5}, {"name": "PO", "type": "po", "balance": 40e6},
                 seq("A", 200e6, 6.0), seq("B", 150e6, 6.0), {"name": "R", "type": "residual"})

_SCHEDULE = reference.scheduled_principal([reference.psa_smms(90), reference.psa_smms(300)])
REFERENCE_RUNS = {
    "sequential": (SEQUENTIAL, lambda smms: reference.sequential(smms, reference.SEQUENTIAL)),
    "accrual": (ACCRUAL, lambda smms: reference.sequential(smms, reference.ACCRUAL, accrual="Z")),
    "pac": (PAC, lambda smms: reference.scheduled_class(smms, _SCHEDULE, 243.8e6, 156.2e6)),
    "tac": (TAC, lambda smms: reference.scheduled_class(
        smms, reference.collateral(reference.psa_smms(200))[1], 250e6, 150e6)),
    "floaters": (FLOATERS, lambda smms: reference.floaters(smms, reference.LIBOR)),
    "strips": (STRIPS, reference.strips),
}
SPEEDS = [("0 PSA", reference.psa_smms(0)), ("100 PSA", reference.psa_smms(100)),
          ("165 PSA", reference.psa_smms(165)), ("450 PSA", reference.psa_smms(450)),
          ("6 CPR", reference.cpr_smms(6))]


@pytest.mark.parametrize("speed, smms", SPEEDS, ids=[s for s, _ in SPEEDS])
@pytest.mark.parametrize("name", REFERENCE_RUNS)
def test_every_month_is_the_reference_computations(name, speed, smms):
    structure, computed = REFERENCE_RUNS[name]
    frame = deal.flows(structure, speed=speed)
    expected = computed(smms)
    assert list(pd.unique(frame["tranche"])) == list(expected)
    for tranche, figures in expected.items():
        rows = frame[frame["tranche"] == tranche]
        months = len(rows)
        for column in ("balance", "principal", "interest", "accrued"):
            np.testing.assert_allclose(rows[column].to_numpy(), figures[column][:months], rtol=1e-9, atol=1e-4,
                                       err_msg=f"{name} {tranche} {column} at {speed}")
        assert (figures["balance"][months:] == 0).all()


def test_the_textbook_first_month():
    # Month 1 at 165 PSA: the collateral's 267,535 scheduled and 442,389
    # prepaid go to A, with 7.5 % on its 194.5M (the textbook figures).
    first = deal.flows(SEQUENTIAL, speed="165 PSA").iloc[0]
    assert (first["speed"], first["month"], first["tranche"]) == ("165 PSA", 1, "A")
    assert round(first["principal"]) == 709923 and first["interest"] == 1215625
    assert first["cash_flow"] == first["principal"] + first["interest"]
    assert list(deal.flows(SEQUENTIAL, speed="165 PSA").columns) == list(deal.FLOW_COLUMNS)


def test_frames_as_the_standard_gives_them():
    frame = deal.flows(ACCRUAL, speed=[0.5, 1.0])  # monthly SMMs, the last carrying on
    assert frame["month"].dtype == "Int64" and frame["balance"].dtype == "float64"
    assert frame.loc[0, "speed"] == "0.5;1.0;"
    lives = deal.summary(ACCRUAL, ["100 PSA", "165 PSA"])
    assert list(lives.columns) == list(deal.SUMMARY_COLUMNS)
    assert lives["first_month"].dtype == "Int64"
    # Lives and windows of the reference computation.
    z = lives[(lives["speed"] == "165 PSA") & (lives["tranche"] == "Z")].iloc[0]
    assert (round(z["average_life"], 4), z["first_month"], z["last_month"]) == (16.0469, 114, 357)


def test_a_summary_prices_the_tranches_asked():
    # A tranche priced at the price its yield gives yields that again.
    at_yield = deal.summary(FLOATERS, "165 PSA", yields={"IFL": 9.0, "A": 7.0})
    at_price = deal.summary(FLOATERS, "165 PSA", prices={"IFL": float(at_yield.loc[3, "price"])})
    assert list(at_yield.columns[5:]) == ["price", "accrued", "yield", "mortgage_yield", "macaulay_duration",
                                          "modified_duration", "convexity", "effective_duration",
                                          "effective_convexity", "message"]
    assert at_yield.loc[3, "tranche"] == "IFL" and at_yield.loc[3, "yield"] == 9.0
    assert at_price.loc[3, "yield"] == pytest.approx(9.0, abs=1e-9)
    # IFL accrues 11 days of March at its first coupon, 28.5 - 3 x 5.5 = 12 %.
    assert at_price.loc[3, "accrued"] == pytest.approx(12 * 11 / 360)
    assert np.isnan(at_yield.loc[1, "price"]) and (at_yield["message"] == "").all()


def test_the_decrement_table_as_printed():
    table = deal.decrement_table(SEQUENTIAL, ["0 PSA", "100 PSA", "165 PSA", "300 PSA"])
    assert list(table.percent.columns) == ["0 PSA", "100 PSA", "165 PSA", "300 PSA"]
    assert table.percent.index.names == ["tranche", "year"]
    # The reference computation's rows, every fifth anniversary.
    for (name, _), speed in [(t, s) for t in reference.SEQUENTIAL for s in (0, 100, 165, 300)]:
        printed = " ".join(table.percent.loc[(name, year), f"{speed} PSA"] for year in range(0, 31, 5))
        assert printed == reference.EXPECTED[f"decrement {name} at {speed} PSA"]
    lives = deal.summary(SEQUENTIAL, ["165 PSA"]).set_index("tranche")["average_life"]
    assert table.average_life["165 PSA"].tolist() == lives.tolist()
    assert deal.decrement_table(ACCRUAL, "165 PSA").percent.loc[("Z", 1), "165 PSA"] == "108"


def test_a_deal_from_its_file(tmp_path):
    path = tmp_path / "deal.json"
    path.write_text(json.dumps(PAC))
    assert deal.flows(path, speed="165 PSA").equals(deal.flows(PAC, speed="165 PSA"))
    assert deal.flows(str(path), speed="165 PSA").equals(deal.flows(PAC, speed="165 PSA"))


def test_numpy_numbers_in_the_dict():
    numpy_deal = classes(seq("A", np.float64(400e6), np.float32(7.5)))
    assert deal.flows(numpy_deal, speed="165 PSA").equals(deal.flows(classes(seq("A", 400e6)), speed="165 PSA"))


@pytest.mark.parametrize("structure, speed, error, message", [
    (classes(seq("A", 300e6), seq("B", 200e6)), "165 PSA", ValueError,
     "tranche B: the balances to it add up to 500,000,000, above the collateral's 400,000,000"),
    (classes(seq("P", 400e6, kind="pac")), "165 PSA", ValueError, "tranche P: a PAC needs a collar of two speeds"),
    (SEQUENTIAL, "165 PAS", ValueError, 'speed "165 PAS": write it as'),
    (classes(seq("A", float("nan"))), "165 PSA", ValueError, "must be finite"),
    (classes(seq("A", 400e6, more=1)), "165 PSA", ValueError, 'tranche A: no field "more" is read'),
    (["not", "a", "deal"], "165 PSA", TypeError, "a dict or the path"),
    (SEQUENTIAL, 165, TypeError, "a speed is text"),
])
def test_what_cannot_be_answered_says_why(structure, speed, error, message):
    with pytest.raises(error, match=message.replace("(", r"\(")):
        deal.flows(structure, speed=speed)


def test_a_price_needs_the_settlement():
    unsettled = {"collateral": {k: v for k, v in COLLATERAL.items() if k not in ("settle", "delay")},
                 "tranches": SEQUENTIAL["tranches"]}
    with pytest.raises(ValueError, match="collateral: settle and delay are needed to price a tranche"):
        deal.summary(unsettled, ["165 PSA"], prices={"A": 100})
    with pytest.raises(ValueError, match="tranche E: no such tranche to price"):
        deal.summary(SEQUENTIAL, ["165 PSA"], prices={"E": 100})


def test_the_functions_pickle():
    for function in (deal.flows, deal.summary, deal.decrement_table, zembranox.plot.deal):
        assert pickle.loads(pickle.dumps(function)) is function
    assert zembranox.deal is deal


def test_the_plot_stacks_each_tranches_balance():
    structure = classes(seq("P", 243.8e6, 7.0, "pac", collar=["90 PSA", "300 PSA"]), seq("S", 96.2e6, 7.0, "support"),
                        seq("Z", 60e6, 7.0, "accrual"), {"name": "IO", "type": "io", "coupon": 0.5})
    fig = zembranox.plot.deal(structure, "165 PSA")
    axes = fig.axes[0]
    bands = axes.collections
    assert [band.get_label() for band in bands] == ["P", "S", "Z"]
    assert [text.get_text() for text in axes.get_legend().get_texts()] == ["Z", "S", "P"]
    assert axes.get_title() == "Tranche balances at 165 PSA" and axes.get_ylabel() == "balance ($ millions)"
    # The stack's top is the collateral's balance, 400M at month 0.
    top = bands[-1].get_paths()[0].vertices
    assert top[:, 1].max() == pytest.approx(400e6)
    drawn = matplotlib.figure.Figure().add_subplot()
    assert zembranox.plot.deal(structure, "300 PSA", ax=drawn) is drawn.figure


def test_the_modules_own_example():
    import doctest

    assert doctest.testmod(deal, optionflags=doctest.ELLIPSIS).failed == 0

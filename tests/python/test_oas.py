"""Option-adjusted spreads from Python: zembranox.rates' model and prepayment
model, zembranox.standard.oas and price_at_oas one pool at a time and over a
frame, the same bits on any number of threads or Dask partitions, and the
pickles a cluster needs. The invariants themselves are held in C++
(tests/rates/oas_test.cpp); here the surface that carries them."""

import pickle

import dask
import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest

import zembranox.dask
from zembranox import rates, standard

CURVE = rates.curve_from_par([0.5, 1, 2, 5, 10, 30], [4.6, 4.8, 5.0, 5.2, 6.0, 6.5])
MODEL = rates.HullWhite(CURVE, a=0.05, sigma=0.01)
POOL = dict(settle="1999-03-01", delay=45, gross=9.5, net=9.0, wam=360, age=0)
BOOK = pd.DataFrame({"Settle": "1999-03-01", "delay": 45, "gross": [6.5, 7.5, 8.5, 9.5, 7.0],
                     "net": [6.0, 7.0, 8.0, 9.0, 7.5], "wam": 360, "price": [99.0, 100.5, 102.0, 104.0, 100.0]})


def test_the_price_at_the_oas_is_the_price():
    figures = standard.oas(**POOL, price=104.0, curve=CURVE, model=MODEL, prepayment=rates.RefinanceModel(),
                           paths=256, seed=3)
    assert list(figures) == ["oas", "z_spread", "option_cost", "effective_duration", "effective_convexity",
                             "std_error"]
    assert figures["option_cost"] == pytest.approx(figures["z_spread"] - figures["oas"])
    assert figures["option_cost"] > 3 * figures["std_error"] > 0
    back = standard.price_at_oas(**POOL, oas=figures["oas"], curve=CURVE, model=MODEL,
                                 prepayment=rates.RefinanceModel(), paths=256, seed=3)
    assert back["price"] == pytest.approx(104.0, abs=1e-9)


def test_a_speed_that_ignores_rates_gives_its_z_spread_to_monte_carlo_error():
    figures = standard.oas(**POOL, price=100.0, curve=CURVE, model=MODEL, prepayment="150 PSA", paths=256)
    assert abs(figures["oas"] - figures["z_spread"]) <= 3 * figures["std_error"]


def test_a_frame_gives_the_same_bits_on_any_threads_or_partitions_and_names_a_bad_row():
    book = BOOK.copy()
    book.loc[4, "net"] = 7.5  # above its gross coupon
    one = standard.oas_frame(book, CURVE, MODEL, rates.RefinanceModel(), paths=64, jobs=1, key_rates=[2, 10])
    many = standard.oas_frame(book, CURVE, MODEL, rates.RefinanceModel(), paths=64, jobs=4, key_rates=[2, 10])
    pd.testing.assert_frame_equal(one, many, check_exact=True)
    assert list(one.columns[-4:]) == ["std_error", "key_rate_2", "key_rate_10", "problem"]
    assert one.loc[4, "problem"] == "net coupon must be 0 to the gross coupon"
    assert np.isnan(one.loc[4, "oas"])
    with dask.config.set(scheduler="synchronous"):
        partitioned = zembranox.dask.oas(dd.from_pandas(book, npartitions=3), CURVE, MODEL,
                                         rates.RefinanceModel(), paths=64, key_rates=[2, 10]).compute()
    pd.testing.assert_frame_equal(partitioned, one, check_exact=True)


def test_the_models_pickle_and_calibrate():
    assert pickle.loads(pickle.dumps(MODEL)).a == 0.05
    slow = rates.RefinanceModel(slope=3.0, season=[1.0] * 12)
    assert pickle.loads(pickle.dumps(slow)).parameters == slow.parameters
    quotes = [(1, 5, 0.0100), (5, 5, 0.0095), (10, 10, 0.0090)]
    held = rates.HullWhite.calibrate(CURVE, quotes, a=0.04)
    assert held.a == 0.04 and 0 < held.sigma < 0.05 and held.fit_error < 0.1


@pytest.mark.parametrize("call, error, message", [
    (lambda: rates.HullWhite(CURVE, a=0, sigma=0.01), ValueError, "the mean reversion must be above 0"),
    (lambda: rates.HullWhite("curve"), TypeError, "curve: a zembranox.rates.Curve"),
    (lambda: rates.RefinanceModel(season=[1.0] * 11), ValueError, "season: twelve multiples"),
    (lambda: standard.oas(**POOL, price=100, curve=CURVE, model=MODEL, prepayment="150 PSA", paths=7),
     ValueError, "the paths must be an even number"),
    (lambda: standard.oas(**POOL, price=100, curve=CURVE, model="model", prepayment="150 PSA"),
     TypeError, "model: a zembranox.rates.HullWhite"),
    (lambda: standard.oas(**POOL, price=100, curve=CURVE, model=MODEL, prepayment=None),
     TypeError, "prepayment: a zembranox.rates.RefinanceModel"),
    (lambda: standard.oas(**POOL, price=100, curve=CURVE, model=MODEL, prepayment=rates.RefinanceModel(slope=-1)),
     ValueError, "the S-curve's slope must be 0 or more"),
    (lambda: rates.HullWhite.calibrate(CURVE, [(1, 5, 0.0)]), ValueError, "a swaption's volatility must be above 0"),
])
def test_refused_arguments_say_why(call, error, message):
    with pytest.raises(error, match=message):
        call()


# A child prices a book of OAS pools (some 40 ms a pool on one thread: a
# minute's work), its progress shown, and is sent SIGINT a second into the call.
OAS_CHILD = """
import os, signal, threading, time
import pandas as pd
from zembranox import rates, standard

curve = rates.curve_from_par([1, 10], [5.0, 6.0])
book = pd.DataFrame({"settle": "1999-03-01", "delay": 45, "gross": 7.5, "net": 7.0, "wam": 360, "price": 100},
                    index=range(1500))
ctrl_c = threading.Thread(target=lambda: (time.sleep(1), os.kill(os.getpid(), signal.SIGINT)))
ctrl_c.start()
try:
    standard.oas_frame(book, curve, rates.HullWhite(curve), rates.RefinanceModel(), jobs=1, progress=True)
    print("finished")
except KeyboardInterrupt:
    ctrl_c.join()
    print("interrupted")
"""


def test_ctrl_c_stops_a_long_book(tmp_path):
    import subprocess
    import sys

    done = subprocess.run([sys.executable, "-c", OAS_CHILD], capture_output=True, text=True, timeout=30,
                          cwd=tmp_path)
    assert done.stdout == "interrupted\n", done.stderr


# The textbook PAC deal of docs/deals.md, settled as the pools above.
PAC_DEAL = {"collateral": {"balance": 400e6, "gross": 8.125, "net": 7.5, "wam": 357, "age": 3,
                           "settle": "1999-03-01", "delay": 45},
            "tranches": [{"name": "P", "balance": 243.8e6, "coupon": 7.5, "type": "pac",
                          "collar": ["90 PSA", "300 PSA"]},
                         {"name": "S", "balance": 156.2e6, "coupon": 7.5, "type": "support"}]}


def test_a_tranche_is_priced_on_the_paths_as_a_pool_is():
    from zembranox import deal

    pac = deal.oas(PAC_DEAL, "P", 100.0, CURVE, MODEL, rates.RefinanceModel(), paths=128, key_rates=[5])
    support = deal.oas(PAC_DEAL, "S", 100.0, CURVE, MODEL, rates.RefinanceModel(), paths=128)
    assert support["option_cost"] > pac["option_cost"]
    assert "key_rate_5" in pac
    back = deal.price_at_oas(PAC_DEAL, "S", support["oas"], CURVE, MODEL, rates.RefinanceModel(), paths=128)
    assert back["price"] == pytest.approx(100.0, abs=1e-9)
    with pytest.raises(ValueError, match="the deal has no tranche Q"):
        deal.oas(PAC_DEAL, "Q", 100.0, CURVE, MODEL, "150 PSA", paths=128)
    unsettled = {**PAC_DEAL, "collateral": {k: v for k, v in PAC_DEAL["collateral"].items()
                                            if k not in ("settle", "delay")}}
    with pytest.raises(ValueError, match="settle and delay are needed"):
        deal.oas(unsettled, "P", 100.0, CURVE, MODEL, "150 PSA", paths=128)

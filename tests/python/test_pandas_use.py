"""The module as a pandas user reaches for it: functions that pickle and show
their signatures, rows and column lists that go straight in, terms computed
in pandas, the frame accessor, progress, and the cores the process has."""

import ast
import inspect
import io
import multiprocessing
import os
import pathlib
import pickle
import re
import subprocess
import sys

import numpy as np
import pandas as pd
import pytest

import zembranox
import zembranox.dask
import zembranox.plot
from loan_frames import LOANS, loan_frame

WORKED = (100000, 9.5, 300, 8.37, 105000)
PACKAGE = pathlib.Path(zembranox.__file__).parent
SOURCE = pathlib.Path(__file__).resolve().parents[2]
PUBLIC_FUNCTIONS = [getattr(zembranox, name) for name in zembranox.__all__ if inspect.isfunction(getattr(zembranox, name))]
PUBLIC_FUNCTIONS += [zembranox.dask.analyse, zembranox.plot.runoff, zembranox.FrameAccessor.analyse]


@pytest.mark.parametrize("function", PUBLIC_FUNCTIONS, ids=lambda f: f.__qualname__)
def test_every_public_function_pickles_and_has_a_signature(function):
    assert pickle.loads(pickle.dumps(function)) is function
    parameters = inspect.signature(function).parameters
    assert "handle" not in str(inspect.signature(function))
    assert function.__doc__ and all(name.isidentifier() for name in parameters)


def test_a_process_pool_runs_the_desk_functions():
    with multiprocessing.get_context("fork").Pool(2) as pool:
        speeds = pool.starmap(zembranox.implied_cpr, [WORKED, (100000, 9.5, 300, 9.5, 100000)])
    assert [found["verdict"] for found in speeds] == ["found", "every-speed"]


def test_the_package_shows_what_it_offers_and_its_types():
    # A fresh interpreter: the submodules come with the package alone.
    shown = subprocess.run([sys.executable, "-c", "import zembranox; print(zembranox.dask.analyse.__name__, "
                            "zembranox.plot.runoff.__name__, sorted(dir(zembranox)))"],
                           capture_output=True, text=True, check=True).stdout
    assert shown.startswith("analyse runoff ")
    names = ast.literal_eval(shown.split(" ", 2)[2])
    assert {"dask", "plot", "analyse_frame", "TERM_COLUMNS", "__version__"} <= set(names)
    assert not {"np", "pd", "numbers", "NamedTuple"} & set(names)
    version = re.search(r"project\(zembranox VERSION (\S+)", (SOURCE / "CMakeLists.txt").read_text()).group(1)
    assert zembranox.__version__ == version
    assert (PACKAGE / "py.typed").exists()


def test_a_row_goes_in_by_its_column_names():
    frame = loan_frame()
    assert isinstance(zembranox.TERM_COLUMNS, list)
    row = frame[zembranox.TERM_COLUMNS].iloc[0].to_dict()
    assert "yield" in row
    assert zembranox.analyse(**row) == zembranox.analyse(*WORKED)
    assert zembranox.implied_psa(**row) == zembranox.implied_psa(*WORKED)
    assert zembranox.year_end_balances(**row, speed=10) == zembranox.year_end_balances(*WORKED, 10)
    assert zembranox.desk_figures(**row, speed=6, model="cpr") == zembranox.desk_figures(*WORKED, 6, model="cpr")


# Terms computed in pandas, what each is read as with decimals="round", and
# whether the row says it was rounded (worked by hand, half up).
ROUNDED_CELLS = [
    ("yield", 7.81 + 0.1, 7.91, True),        # 7.909999999999999
    ("yield", 8.37, 8.37, False),
    ("yield", "8.375", 8.38, True),
    ("rate", 9.4995, 9.5, True),
    ("months", 299.5, 300, True),
    ("price", 104999.999, 105000, True),
]


@pytest.mark.parametrize("column, cell, read_as, rounded", ROUNDED_CELLS, ids=[repr(c[1]) for c in ROUNDED_CELLS])
def test_rounding_takes_terms_computed_in_pandas(column, cell, read_as, rounded):
    frame = loan_frame(LOANS[:1] * 2).astype(object)
    frame.loc["loan1", column] = cell
    out = zembranox.analyse_frame(frame, decimals="round")
    assert out["rounded"].tolist() == [False, rounded]
    expected = zembranox.analyse(*[read_as if name == column else value
                                   for name, value in zip(zembranox.TERM_COLUMNS, WORKED)])
    assert out.loc["loan1", "implied_prepay"] == expected["implied_prepay"]
    assert out.loc["loan1", "outcome"] == expected["outcome"]
    if rounded:
        assert zembranox.analyse_frame(frame).loc["loan1", "outcome"] == "invalid"


def test_rounding_leaves_what_is_no_number_or_too_large_invalid():
    frame = loan_frame(LOANS[:1] * 2).astype(object)
    frame.loc["loan0", "principal"] = 12345678901.4
    frame.loc["loan1", "rate"] = "9,5"
    out = zembranox.analyse_frame(frame, decimals="round", desk=True)
    assert out["outcome"].tolist() == ["invalid", "invalid"]
    assert out["rounded"].tolist() == [False, False]
    aged = loan_frame(LOANS[:1]).assign(net_rate=9.0001, age=23.5)
    assert zembranox.analyse_frame(aged, desk=True, decimals="round").iloc[0][["rounded", "implied_cpr"]].tolist() == \
        [True, zembranox.analyse(*WORKED, net_rate=9.0, age=24, desk=True)["implied_cpr"]]


def test_the_accessor_is_analyse_frame():
    frame = loan_frame().assign(net_rate=9.0, age=12)
    pd.testing.assert_frame_equal(frame.zembranox.analyse(desk=True, jobs=2), zembranox.analyse_frame(frame, desk=True))


class Terminal(io.StringIO):
    def isatty(self):
        return True


def test_progress_without_tqdm_is_a_line_redrawn_on_a_terminal(monkeypatch):
    monkeypatch.setitem(sys.modules, "tqdm", None)
    monkeypatch.setattr(sys, "stderr", Terminal())
    out = zembranox.analyse_frame(loan_frame(), progress=True)
    assert sys.stderr.getvalue().endswith("\rzembranox: 6 of 6 rows (100 %)\n")
    pd.testing.assert_frame_equal(out, zembranox.analyse_frame(loan_frame()))


def test_progress_into_a_log_is_whole_lines(monkeypatch, capsys):
    # Every look at the work writes its line here, as one now and then would.
    monkeypatch.setitem(sys.modules, "tqdm", None)
    monkeypatch.setattr(zembranox._progress._Progress, "LOG_SECONDS", 0.0)
    book = pd.DataFrame(dict(zip(zembranox.TERM_COLUMNS, WORKED)), index=range(20_000))
    zembranox.analyse_frame(book, jobs=1, progress=True)
    written = capsys.readouterr().err
    assert "\r" not in written and written.endswith("zembranox: 20,000 of 20,000 rows (100 %)\n")
    assert all(re.fullmatch(r"zembranox: [\d,]+ of 20,000 rows \(\d+ %\)", line) for line in written.splitlines())


# A child held to two cores analyses a frame with the jobs it is given while
# a thread counts its threads: the caller's, the sampler, one that waits on
# the work and the two that do it.
CORES_CHILD = """
import os, sys, threading
import pandas as pd
import zembranox

os.sched_setaffinity(0, sorted(os.sched_getaffinity(0))[:2])
book = pd.DataFrame({"principal": 100000, "rate": 9.5, "months": 300, "yield": 8.37, "price": 105000},
                    index=range(30_000))
running, most = True, 0
def sample():
    global most
    while running:
        most = max(most, len(os.listdir("/proc/self/task")))
sampler = threading.Thread(target=sample)
sampler.start()
zembranox.analyse_frame(book, jobs=eval(sys.argv[1]))
running = False
sampler.join()
print(most)
"""


@pytest.mark.skipif(len(os.sched_getaffinity(0)) < 3, reason="needs more cores than the child is given")
@pytest.mark.parametrize("jobs", ["None", "1000"])
def test_jobs_use_at_most_the_cores_the_process_may_run_on(tmp_path, jobs):
    most = subprocess.run([sys.executable, "-c", CORES_CHILD, jobs], capture_output=True, text=True, check=True,
                          cwd=tmp_path, timeout=120).stdout
    # Python's own threads besides the caller (none at start) and the sampler: 2 + 1 + 2.
    assert int(most) <= 5


@pytest.mark.parametrize("jobs", [None, -1, -2, 3])
def test_every_kind_of_jobs_gives_the_same_frame(jobs):
    frame = pd.DataFrame({"principal": 100000, "rate": 9.5, "months": 300,
                          "yield": np.round(np.arange(400) * 0.01 + 6.5, 2), "price": 105000})
    pd.testing.assert_frame_equal(zembranox.analyse_frame(frame, jobs=jobs), zembranox.analyse_frame(frame, jobs=1))


def test_the_table_has_the_batch_tools_defaults():
    table = zembranox.price_yield_table(*WORKED)
    # 105 % of the balance and four points either side; CPR 0 to 30 by 5.
    assert table.yields.index.tolist() == [101.0, 102.0, 103.0, 104.0, 105.0, 106.0, 107.0, 108.0, 109.0]
    assert table.yields.columns.name == "cpr" and table.yields.columns.tolist() == [0, 5, 10, 15, 20, 25, 30]
    psa = zembranox.price_yield_table(*WORKED, model="PSA", prices=[100])
    assert psa.yields.columns.name == "psa" and psa.yields.columns.tolist() == [0, 100, 200, 300, 400, 500]
    assert psa.yields.loc[100.0].tolist() == zembranox.price_yield_table(*WORKED, model="psa", prices=[100]).yields.loc[100.0].tolist()

"""The ZEMBRANOX engine from Python: one loan, or a pandas frame of loans.

    >>> import zembranox
    >>> zembranox.analyse(100000, 9.5, 300, 8.37, 105000)["implied_prepay"]
    13.3

The figures are those of the interactive program and of the batch tool, field
by field, under the same names. The desk figures beside them (average life,
duration, implied CPR and PSA, a price/yield table) come from desk=True and
from desk_figures, implied_cpr, implied_psa and price_yield_table.
zembranox.dask runs a Dask DataFrame of loans on any Dask cluster;
zembranox.plot draws a loan's runoff; both are there once zembranox is
imported (loaded on first use). A frame has the accessor
frame.zembranox.analyse(...), the same as analyse_frame(frame, ...).

Every public function is plain Python around the compiled module, so it
pickles by reference: it can be sent to a process pool or a Dask worker.
"""

import importlib as _importlib

import pandas as _pd

from ._desk import PriceYieldTable, desk_figures, implied_cpr, implied_psa, price_yield_table
from ._frames import analyse_frame
from ._interrupt import _install
from ._loans import analyse, year_end_balances
from ._zembranox import DESK_COLUMNS, DESK_INPUT_COLUMNS, OUTCOMES, RESULT_COLUMNS, TERM_COLUMNS, __version__

__all__ = ["analyse", "analyse_frame", "year_end_balances", "desk_figures", "implied_cpr", "implied_psa",
           "price_yield_table", "PriceYieldTable", "TERM_COLUMNS", "RESULT_COLUMNS", "DESK_INPUT_COLUMNS",
           "DESK_COLUMNS", "OUTCOMES", "__version__"]

_SUBMODULES = ("dask", "plot", "standard", "prepay_defaults", "rates", "deal")

_install()
del _install

# Written in the private modules, the public functions and classes are the
# package's own all the same: they pickle, show in help() and are found by
# doctest as zembranox.NAME.
for _name in __all__:
    if callable(globals()[_name]):
        globals()[_name].__module__ = __name__
del _name


@_pd.api.extensions.register_dataframe_accessor("zembranox")
class FrameAccessor:
    """frame.zembranox.analyse(...): analyse_frame(frame, ...)."""

    def __init__(self, frame):
        self._frame = frame

    def analyse(self, jobs=None, desk=False, decimals="exact", progress=False, line_column=None):
        """analyse_frame(frame, ...) with the same arguments."""
        return analyse_frame(self._frame, jobs=jobs, desk=desk, decimals=decimals, progress=progress,
                             line_column=line_column)


def __getattr__(name):
    # zembranox.dask and zembranox.plot are loaded on first use: each brings
    # a large library (Dask, matplotlib) that most sessions never need.
    if name in _SUBMODULES:
        return _importlib.import_module(f".{name}", __name__)
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")


def __dir__():
    return sorted([*__all__, "FrameAccessor", *_SUBMODULES])

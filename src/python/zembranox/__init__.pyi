# The types of the package zembranox, for type checkers and editors. The
# names without a leading underscore are the module's own, at run time too.
from typing import Any, Literal, NamedTuple, Sequence, Union, overload

import numpy as np

import pandas as pd

from . import dask as dask, deal as deal, plot as plot, prepay_defaults as prepay_defaults, rates as rates, standard as standard

__version__: str
TERM_COLUMNS: list[str]
RESULT_COLUMNS: list[str]
DESK_INPUT_COLUMNS: list[str]
DESK_COLUMNS: list[str]
OUTCOMES: list[str]

_Term = Union[int, float, str]
_Jobs = Union[int, None]
# A column: what the functions take for one value a loan.
_Column = Union[pd.Series, pd.Index, "np.ndarray[Any, Any]", list[Any], tuple[Any, ...]]
_Loan = Union[_Term, _Column]

# The yield is yield_, or "yield" from a row's dict: analyse(**row).
def analyse(principal: _Term, rate: _Term, months: _Term, yield_: _Term, price: _Term,
            net_rate: _Term | None = None, age: _Term | None = 0, desk: bool = False,
            **terms: _Term) -> dict[str, Any]: ...
def year_end_balances(principal: _Term, rate: _Term, months: _Term, yield_: _Term, price: _Term, speed: float,
                      **terms: _Term) -> list[dict[str, float]]: ...

# One loan gives a dict; columns, or a frame in place of the terms, a frame.
@overload
def desk_figures(principal: _Term, rate: _Term, months: _Term, yield_: _Term, price: _Term, speed: float,
                 model: str = "annual", net_rate: _Term | None = None, age: _Term | None = 0,
                 at_yield: float | None = None, jobs: _Jobs = None, **terms: _Term) -> dict[str, float | None]: ...
@overload
def desk_figures(principal: _Loan, rate: _Loan, months: _Loan, yield_: _Loan, price: _Loan, speed: float | _Column,
                 model: str = "annual", net_rate: _Loan | None = None, age: _Loan | None = 0,
                 at_yield: float | _Column | None = None, jobs: _Jobs = None, **terms: _Loan) -> pd.DataFrame: ...
@overload
def desk_figures(principal: pd.DataFrame, *, speed: float | _Column, model: str = "annual",
                 at_yield: float | _Column | None = None, jobs: _Jobs = None) -> pd.DataFrame: ...
@overload
def implied_cpr(principal: _Term, rate: _Term, months: _Term, yield_: _Term, price: _Term,
                net_rate: _Term | None = None, age: _Term | None = 0, jobs: _Jobs = None,
                **terms: _Term) -> dict[str, Any]: ...
@overload
def implied_cpr(principal: _Loan, rate: _Loan, months: _Loan, yield_: _Loan, price: _Loan,
                net_rate: _Loan | None = None, age: _Loan | None = 0, jobs: _Jobs = None,
                **terms: _Loan) -> pd.DataFrame: ...
@overload
def implied_cpr(principal: pd.DataFrame, *, jobs: _Jobs = None) -> pd.DataFrame: ...
# The same arguments, the speed in PSA.
implied_psa = implied_cpr
def analyse_frame(frame: pd.DataFrame, jobs: _Jobs = None, desk: bool = False,
                  decimals: Literal["exact", "round"] = "exact", progress: bool = False,
                  line_column: Any = None) -> pd.DataFrame: ...

class PriceYieldTable(NamedTuple):
    yields: pd.DataFrame
    average_life: pd.Series
    modified_duration: pd.Series
    decrement: pd.DataFrame

def price_yield_table(principal: _Term, rate: _Term, months: _Term, yield_: _Term, price: _Term,
                      speeds: Sequence[float] | None = None, prices: Sequence[float] | None = None,
                      model: str = "cpr", net_rate: _Term | None = None, age: _Term | None = 0,
                      **terms: _Term) -> PriceYieldTable: ...

class FrameAccessor:
    def __init__(self, frame: pd.DataFrame) -> None: ...
    def analyse(self, jobs: _Jobs = None, desk: bool = False, decimals: Literal["exact", "round"] = "exact",
                progress: bool = False, line_column: Any = None) -> pd.DataFrame: ...

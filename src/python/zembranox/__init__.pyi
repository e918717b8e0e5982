# The types of the package zembranox, for type checkers and editors.
from typing import Any, Literal, NamedTuple, Sequence, Union, overload

import numpy as np

import pandas as pd

from . import dask as dask, plot as plot, rates as rates

__version__: str
TERM_COLUMNS: list[str]
RESULT_COLUMNS: list[str]
DESK_INPUT_COLUMNS: list[str]
DESK_COLUMNS: list[str]
OUTCOMES: list[str]

Term = Union[int, float, str]
Jobs = Union[int, None]

def analyse(principal: Term, rate: Term, months: Term, yield_: Term = ..., price: Term = ...,
            net_rate: Term | None = None, age: Term | None = 0, desk: bool = False,
            **terms: Term) -> dict[str, Any]: ...
def year_end_balances(principal: Term, rate: Term, months: Term, yield_: Term = ..., price: Term = ...,
                      speed: float = ..., **terms: Term) -> list[dict[str, float]]: ...
Column = Union[pd.Series, pd.Index, "np.ndarray", Sequence[Any]]
Loan = Union[Term, Column]

@overload
def desk_figures(principal: Term, rate: Term, months: Term, yield_: Term = ..., price: Term = ...,
                 speed: float = ..., model: str = "annual", net_rate: Term | None = None, age: Term | None = 0,
                 at_yield: float | None = None, jobs: Jobs = None, **terms: Term) -> dict[str, float | None]: ...
@overload
def desk_figures(principal: Loan | pd.DataFrame, rate: Loan = ..., months: Loan = ..., yield_: Loan = ...,
                 price: Loan = ..., speed: float | Column = ..., model: str = "annual", net_rate: Loan | None = None,
                 age: Loan | None = 0, at_yield: float | Column | None = None, jobs: Jobs = None,
                 **terms: Loan) -> pd.DataFrame: ...
@overload
def implied_cpr(principal: Term, rate: Term, months: Term, yield_: Term = ..., price: Term = ...,
                net_rate: Term | None = None, age: Term | None = 0, jobs: Jobs = None,
                **terms: Term) -> dict[str, Any]: ...
@overload
def implied_cpr(principal: Loan | pd.DataFrame, rate: Loan = ..., months: Loan = ..., yield_: Loan = ...,
                price: Loan = ..., net_rate: Loan | None = None, age: Loan | None = 0, jobs: Jobs = None,
                **terms: Loan) -> pd.DataFrame: ...
@overload
def implied_psa(principal: Term, rate: Term, months: Term, yield_: Term = ..., price: Term = ...,
                net_rate: Term | None = None, age: Term | None = 0, jobs: Jobs = None,
                **terms: Term) -> dict[str, Any]: ...
@overload
def implied_psa(principal: Loan | pd.DataFrame, rate: Loan = ..., months: Loan = ..., yield_: Loan = ...,
                price: Loan = ..., net_rate: Loan | None = None, age: Loan | None = 0, jobs: Jobs = None,
                **terms: Loan) -> pd.DataFrame: ...
def analyse_frame(frame: pd.DataFrame, jobs: Jobs = None, desk: bool = False,
                  decimals: Literal["exact", "round"] = "exact", progress: bool = False,
                  line_column: Any = None) -> pd.DataFrame: ...

class PriceYieldTable(NamedTuple):
    yields: pd.DataFrame
    average_life: pd.Series
    modified_duration: pd.Series
    decrement: pd.DataFrame

def price_yield_table(principal: Term, rate: Term, months: Term, yield_: Term = ..., price: Term = ...,
                      speeds: Sequence[float] | None = None, prices: Sequence[float] | None = None,
                      model: str = "cpr", net_rate: Term | None = None, age: Term | None = 0,
                      **terms: Term) -> PriceYieldTable: ...

class FrameAccessor:
    def __init__(self, frame: pd.DataFrame) -> None: ...
    def analyse(self, jobs: Jobs = None, desk: bool = False, decimals: Literal["exact", "round"] = "exact",
                progress: bool = False, line_column: Any = None) -> pd.DataFrame: ...

from typing import Sequence

import pandas as pd
from matplotlib.axes import Axes
from matplotlib.figure import Figure

SPEEDS: tuple[float, ...]

def runoff(principal: int | float | str, rate: int | float | str, months: int | float | str,
           yield_: int | float | str, price: int | float | str, speeds: Sequence[float] | None = None,
           ax: Axes | None = None, **terms: int | float | str) -> Figure: ...
def cpr_history(factors: pd.Series | Sequence[float], wac: float, original_term: int, wam: int, age: int,
                implied_cpr: float | None = None) -> Figure: ...
def default_runoff(flows: pd.DataFrame) -> Figure: ...
from zembranox.rates import Curve

def yield_curve(curve: Curve, ax: Axes | None = None, years: float | None = None) -> Figure: ...

from os import PathLike as _PathLike
from typing import Any as _Any, Mapping as _Mapping

def deal(deal: _Mapping[str, _Any] | str | _PathLike[str], speed: str | Sequence[float],
         ax: Axes | None = None) -> Figure: ...

from os import PathLike
from typing import Any, Mapping, NamedTuple, Sequence, Union

import pandas as pd

Deal = Union[Mapping[str, Any], str, PathLike[str]]
Speed = Union[str, Sequence[float]]

FLOW_COLUMNS: tuple[str, ...]
SUMMARY_COLUMNS: tuple[str, ...]

class DecrementTable(NamedTuple):
    percent: pd.DataFrame
    average_life: pd.DataFrame

def flows(deal: Deal, speed: Speed) -> pd.DataFrame: ...
def summary(deal: Deal, speeds: Speed | Sequence[Speed], prices: Mapping[str, float] | None = None,
            yields: Mapping[str, float] | None = None) -> pd.DataFrame: ...
def decrement_table(deal: Deal, speeds: Speed | Sequence[Speed]) -> DecrementTable: ...

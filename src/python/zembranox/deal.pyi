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
def oas(deal: Deal, tranche: str, price: float, curve: Any, model: Any, prepayment: Any, paths: int = 1024,
        seed: int = 1, mortgage_spread: float = 1.7, mortgage_tenor: float = 10.0, shift_bp: float = 25.0,
        key_rates: Sequence[float] = ()) -> dict[str, float]: ...
def price_at_oas(deal: Deal, tranche: str, oas: float, curve: Any, model: Any, prepayment: Any, paths: int = 1024,
                 seed: int = 1, mortgage_spread: float = 1.7, mortgage_tenor: float = 10.0) -> dict[str, float]: ...

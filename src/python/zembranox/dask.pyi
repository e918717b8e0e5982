from typing import Any, Literal

import dask.dataframe as dd

def analyse(ddf: dd.DataFrame, jobs: int | None = 1, desk: bool = False,
            decimals: Literal["exact", "round"] = "exact", line_column: Any = None) -> dd.DataFrame: ...
def oas(ddf: dd.DataFrame, curve: Any, model: Any, prepayment: Any, jobs: int | None = 1,
        **options: Any) -> dd.DataFrame: ...

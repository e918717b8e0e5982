"""A Dask DataFrame of loans analysed partition by partition, on any cluster.

    >>> import dask.dataframe as dd, distributed, zembranox
    >>> client = distributed.Client(distributed.LocalCluster(n_workers=2))
    >>> book = dd.read_csv("loans-*.csv", dtype=str)
    >>> zembranox.dask.analyse(book).to_csv("figures-*.csv", index=False)

to_parquet("figures/") writes Parquet instead where pyarrow or fastparquet is
installed (Debian 12 packages neither). Every worker must be able to import
zembranox: on a local cluster the workers inherit the client's PYTHONPATH; on
a real one the module is installed on each worker's machine, built for that
machine's Python.
"""

import dask.dataframe as _dd
import pandas as _pd

import zembranox as _zembranox
from zembranox._frames import _analysed, _index_labels

__all__ = ["analyse"]


def analyse(ddf, jobs=1, desk=False, decimals="exact", line_column=None):
    """Analyse every loan of a Dask DataFrame; return a Dask DataFrame.

    Each partition goes through zembranox.analyse_frame, so the result holds
    the same columns and figures as that function gives the whole book at
    once. `jobs` is the threads each partition's task uses: 1 by default, as
    Dask runs a task on each worker thread and the C++ work holds no
    interpreter lock; more helps a worker with fewer threads than cores.
    desk=True adds the desk columns and decimals="round" rounds the terms, as
    analyse_frame does.

    An invalid row's message names it by its index label ("row 7, ..."), but
    where the index is no more than each partition's own count from 0 (as
    dd.read_csv gives it, the divisions unknown) by that and its partition:
    "row 7 of partition 3, ...", partition 3 being ddf.partitions[3]. With
    line_column, the line is taken from that column ("line 35002, ...").

    Raises TypeError when ddf is not a Dask DataFrame, and what analyse_frame
    raises for its columns and arguments, before any work is sent to the
    cluster.
    """
    if not isinstance(ddf, _dd.DataFrame):
        raise TypeError(f"zembranox.dask.analyse needs a Dask DataFrame, not {type(ddf).__name__}")
    # The empty frame Dask keeps for the columns and their types: analysing it
    # checks the columns and gives the result's types without running a partition.
    meta = _zembranox.analyse_frame(ddf._meta, jobs=jobs, desk=desk, decimals=decimals, line_column=line_column)
    return ddf.map_partitions(_analyse_partition, jobs=jobs, desk=desk, decimals=decimals, line_column=line_column,
                              counted=not ddf.known_divisions, meta=meta)


def _analyse_partition(frame, jobs, desk, decimals, line_column, counted, partition_info=None):
    """One partition; Dask passes partition_info, its number among them."""
    row_names = _index_labels
    if counted and partition_info is not None and _counts_from_zero(frame.index):
        partition = partition_info["number"]
        row_names = lambda part, positions: [f"row {label} of partition {partition}" for label in part.index[positions]]
    return _analysed(frame, jobs, desk, decimals, False, line_column, row_names)


def _counts_from_zero(index):
    return isinstance(index, _pd.RangeIndex) and index.start == 0 and index.step == 1


def oas(ddf, curve, model, prepayment, jobs=1, **options):
    """The OAS of every pool of a Dask DataFrame (columns as zembranox.standard.oas_frame takes them);
    return a Dask DataFrame of each partition's oas_frame. The curve, the model and the prepayment
    model pickle and go to each worker with the task; options are oas's keywords from paths on, and
    the same seed gives the same figures to the bit whichever worker prices a row, however many
    there are. jobs is the threads of each partition's task, as for analyse.
    """
    if not isinstance(ddf, _dd.DataFrame):
        raise TypeError(f"zembranox.dask.oas needs a Dask DataFrame, not {type(ddf).__name__}")
    from zembranox import standard as _standard
    meta = _standard.oas_frame(ddf._meta, curve, model, prepayment, jobs=jobs, **options)
    return ddf.map_partitions(_standard.oas_frame, curve, model, prepayment, jobs=jobs, meta=meta, **options)


__all__ += ["oas"]

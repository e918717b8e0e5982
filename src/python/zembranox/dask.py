"""A Dask DataFrame of loans analysed partition by partition, on any cluster.

    >>> import dask.dataframe as dd, distributed, zembranox.dask
    >>> client = distributed.Client(distributed.LocalCluster(n_workers=2))
    >>> book = dd.read_csv("loans-*.csv", dtype=str)
    >>> zembranox.dask.analyse(book).to_parquet("figures/")

Every worker must be able to import zembranox: on a local cluster the workers
inherit the client's PYTHONPATH; on a real one the module is installed on each
worker's machine, built for that machine's Python.
"""

import dask.dataframe as dd

import zembranox


def analyse(ddf, jobs=1, desk=False):
    """Analyse every loan of a Dask DataFrame; return a Dask DataFrame.

    Each partition goes through zembranox.analyse_frame, so the result holds the
    same columns and figures as that function gives the whole book at once.
    `jobs` is the threads each partition's task uses: 1 by default, as Dask
    runs a task on each worker thread and the C++ work holds no interpreter
    lock; more helps a worker with fewer threads than cores. desk=True adds
    the desk columns, as analyse_frame does.

    Raises TypeError when ddf is not a Dask DataFrame, and what analyse_frame
    raises for its columns and jobs, before any work is sent to the cluster.
    """
    if not isinstance(ddf, dd.DataFrame):
        raise TypeError(f"zembranox.dask.analyse needs a Dask DataFrame, not {type(ddf).__name__}")
    # The empty frame Dask keeps for the columns and their types: analysing it
    # checks the columns and gives the result's types without running a partition.
    meta = zembranox.analyse_frame(ddf._meta, jobs=jobs, desk=desk)
    return ddf.map_partitions(zembranox.analyse_frame, jobs=jobs, desk=desk, meta=meta)

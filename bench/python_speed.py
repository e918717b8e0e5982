#!/usr/bin/python3
"""Rows per second of zembranox.analyse_frame, on one thread and on every core,
and of zembranox.dask.analyse on a local Dask cluster.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_speed.py [--rows 100000] [--workers 4]

The book is the worked example's loan with yields from 6.00 to 9.49, as in
the C++ benchmark of the frame path (bench/python_frame_bench.cpp).
"""

import argparse
import os
import tempfile
import time

import numpy as np
import pandas as pd


def book(rows):
    return pd.DataFrame({"principal": 100000, "rate": 9.5, "months": 300,
                         "yield": (600 + np.arange(rows) % 350) / 100, "price": 105000})


def rate(rows, seconds):
    return f"{rows / seconds:,.0f} rows/s ({seconds * 1e6 / rows:.1f} µs a row)"


def best_of(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rows", type=int, default=100_000, help="loans in the book (default 100000)")
    parser.add_argument("--workers", type=int, default=4, help="worker processes of the Dask cluster (default 4)")
    parser.add_argument("--threads", type=int, default=1, help="threads of each Dask worker (default 1)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="zembranox-speed-") as scratch:
        # distributed writes its configuration and its workers' files here, not under the home folder.
        os.environ["DASK_CONFIG"] = os.path.join(scratch, "config")
        import dask.dataframe as dd
        import distributed

        import zembranox
        import zembranox.dask

        loans = book(args.rows)
        cores = os.cpu_count()
        one = best_of(2, lambda: zembranox.analyse_frame(loans, jobs=1))
        print(f"analyse_frame, 1 job:      {rate(args.rows, one)}")
        many = best_of(3, lambda: zembranox.analyse_frame(loans, jobs=cores))
        print(f"analyse_frame, {cores} jobs:    {rate(args.rows, many)}  "
              f"({one / many / cores:.2f} x {cores} x one job)")

        with distributed.LocalCluster(n_workers=args.workers, threads_per_worker=args.threads, processes=True,
                                      dashboard_address=None, local_directory=scratch) as cluster, \
                distributed.Client(cluster) as client:
            ddf = dd.from_pandas(loans, npartitions=args.workers * args.threads * 4)
            ddf = client.persist(ddf)
            distributed.wait(ddf)
            seconds = best_of(3, lambda: zembranox.dask.analyse(ddf).compute())
            print(f"dask, {args.workers} workers x {args.threads} thread(s): {rate(args.rows, seconds)}")


if __name__ == "__main__":
    main()

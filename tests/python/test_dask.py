"""A book on a local Dask cluster of two worker processes gives exactly the
frame analyse_frame gives it at once, with and without the desk columns."""

import numpy as np
import pandas as pd

import dask.dataframe as dd
import distributed

import zembranox
import zembranox.dask
from loan_frames import loan_frame

# Time enough for two workers to start and the book to run, and no more.
SECONDS = 120


def test_a_local_cluster_gives_what_analyse_frame_gives(tmp_path):
    book = pd.concat([loan_frame()] * 50 + [pd.DataFrame(
        {"principal": 100000, "rate": 9.5, "months": 300, "yield": np.round(np.arange(300) * 0.01 + 6.5, 2),
         "price": 105000})], ignore_index=True)
    book.loc[3, "rate"] = np.nan  # one invalid row, its message naming its index label
    expected = zembranox.analyse_frame(book)
    expected_desk = zembranox.analyse_frame(book, desk=True)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=2, processes=True, dashboard_address=None,
                                  local_directory=str(tmp_path), timeout=SECONDS) as cluster, \
            distributed.Client(cluster, timeout=SECONDS) as client:
        ddf = dd.from_pandas(book, npartitions=6)
        got, got_desk = (client.compute(zembranox.dask.analyse(ddf, desk=desk)).result(timeout=SECONDS)
                         for desk in (False, True))
        assert len(client.scheduler_info()["workers"]) == 2
    pd.testing.assert_frame_equal(got, expected)
    pd.testing.assert_frame_equal(got_desk, expected_desk)
    assert got.loc[3, "message"] == "row 3, column rate: empty"

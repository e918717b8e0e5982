"""A private home for the libraries' own files, for the whole run."""

import os
import shutil
import tempfile

# matplotlib keeps a font cache and distributed a copy of its configuration
# under the home folder; both go to a folder of this run, gone at its end.
_private_home = tempfile.mkdtemp(prefix="zembranox-pytest-")
os.environ["MPLCONFIGDIR"] = os.path.join(_private_home, "matplotlib")
os.environ["DASK_CONFIG"] = os.path.join(_private_home, "dask")
os.environ.setdefault("MPLBACKEND", "Agg")


def pytest_unconfigure(config):
    shutil.rmtree(_private_home, ignore_errors=True)

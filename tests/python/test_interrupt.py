"""Ctrl+C during a long frame: KeyboardInterrupt, the work given up and the
threads gone, where the whole frame would take a minute."""

import subprocess
import sys

# A child that starts a frame of 1.2 million worked examples on one thread
# (some 50 µs a loan: a minute's work) and is sent SIGINT, as Ctrl+C sends
# it, a second into the call.
CHILD = """
import os, signal, threading, time
import pandas as pd
import zembranox

def threads():
    return len(os.listdir("/proc/self/task"))

book = pd.DataFrame({"principal": 100000, "rate": 9.5, "months": 300, "yield": 8.37, "price": 105000},
                    index=range(1_200_000))
before = threads()
ctrl_c = threading.Thread(target=lambda: (time.sleep(1), os.kill(os.getpid(), signal.SIGINT)))
ctrl_c.start()
try:
    zembranox.analyse_frame(book, jobs=1)
    print("finished")
except KeyboardInterrupt:
    ctrl_c.join()
    print("interrupted, threads left", threads() - before)
"""

# Far less than the whole frame takes, far more than starting Python and
# building the frame do: the child is killed once it is up.
SECONDS = 30


def test_ctrl_c_stops_a_long_frame(tmp_path):
    done = subprocess.run([sys.executable, "-c", CHILD], capture_output=True, text=True, timeout=SECONDS,
                          cwd=tmp_path)
    assert done.stdout == "interrupted, threads left 0\n", done.stderr


# A child analyses the same frame in a thread of its own and is sent SIGINT
# once the frame's first report of progress says the work is under way:
# the main thread gets KeyboardInterrupt, and the thread's frame stops too;
# then a short frame in another thread.
WORKER_CHILD = """
import os, signal, sys, threading, types
import pandas as pd
import zembranox

started = threading.Event()

class Bar:  # in tqdm's place
    def __init__(self, total, **options):
        self.n = 0
    def update(self, rows):
        self.n += rows
        started.set()
    def close(self):
        pass

sys.modules["tqdm"] = types.SimpleNamespace(tqdm=Bar)
book = pd.DataFrame({"principal": 100000, "rate": 9.5, "months": 300, "yield": 8.37, "price": 105000},
                    index=range(1_200_000))
outcome = []

def analyse():
    try:
        zembranox.analyse_frame(book, jobs=1, progress=True)
        outcome.append("finished")
    except KeyboardInterrupt:
        outcome.append("interrupted")

worker = threading.Thread(target=analyse)
worker.start()
try:
    started.wait()
    os.kill(os.getpid(), signal.SIGINT)
    worker.join()
    print("the main thread went on")
except KeyboardInterrupt:
    worker.join()
    after = threading.Thread(target=analyse)
    book = book.head(1000)
    after.start()
    after.join()
    print("the worker's frame", *outcome)
"""


def test_ctrl_c_stops_a_frame_in_another_thread_too(tmp_path):
    done = subprocess.run([sys.executable, "-c", WORKER_CHILD], capture_output=True, text=True, timeout=SECONDS,
                          cwd=tmp_path)
    # A frame started after it is not stopped.
    assert done.stdout == "the worker's frame interrupted finished\n", done.stderr


def test_an_exception_from_progress_stops_the_frame_too(monkeypatch):
    import pandas as pd

    import zembranox

    # The fallback line redraws through sys.stderr, a terminal's at once: a
    # write that fails is a failure of the call, as any Python error in the
    # middle of it.
    class Broken:
        def write(self, text):
            raise OSError("standard error is gone")

        def flush(self):
            pass

        def isatty(self):
            return True

    monkeypatch.setitem(sys.modules, "tqdm", None)
    monkeypatch.setattr(sys, "stderr", Broken())
    book = pd.DataFrame({"principal": 100000, "rate": 9.5, "months": 300, "yield": 8.37, "price": 105000},
                        index=range(20_000))
    import pytest

    with pytest.raises(OSError, match="standard error is gone"):
        zembranox.analyse_frame(book, jobs=1, progress=True)

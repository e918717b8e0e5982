"""The progress analyse_frame shows when asked."""

import sys as _sys
import time as _time

import numpy as _np


class _Progress:
    """The callback analyse_columns reports the rows done to, for
    progress=True: tqdm's bar where it is installed, else a line on standard
    error, redrawn a few times a second on a terminal and written anew now
    and then elsewhere (a log, a pipe), where a carriage return redraws
    nothing."""

    REDRAW_SECONDS = 0.25
    LOG_SECONDS = 10.0

    def __init__(self, rows, wanted):
        if not isinstance(wanted, (bool, _np.bool_)):
            raise TypeError(f"progress must be True or False, not {type(wanted).__name__}")
        self._rows = rows
        self._wanted = bool(wanted)
        self._bar = None
        self._drawn = 0.0
        self._terminal = False

    def __enter__(self):
        if not self._wanted:
            return None
        try:
            from tqdm import tqdm
        except ImportError:
            isatty = getattr(_sys.stderr, "isatty", None)
            self._terminal = bool(isatty and isatty())
            self._drawn = 0.0 if self._terminal else _time.monotonic()
            return self._line
        self._bar = tqdm(total=self._rows, unit="row", unit_scale=True, desc="zembranox")
        return self._advance

    def _advance(self, done):
        self._bar.update(done - self._bar.n)

    def _line(self, done, final=False):
        now = _time.monotonic()
        if final or now - self._drawn >= (self.REDRAW_SECONDS if self._terminal else self.LOG_SECONDS):
            self._drawn = now
            share = 100 * done // self._rows if self._rows else 100
            text = f"zembranox: {done:,} of {self._rows:,} rows ({share} %)"
            _sys.stderr.write(f"\r{text}" if self._terminal else f"{text}\n")
            _sys.stderr.flush()

    def __exit__(self, kind, error, trace):
        if not self._wanted:
            return
        finished = kind is None
        if self._bar is not None:
            if finished:
                self._advance(self._rows)
            self._bar.close()
        else:
            if finished:
                self._line(self._rows, final=True)
            if self._terminal:
                _sys.stderr.write("\n")

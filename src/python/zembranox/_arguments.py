"""What the public functions share: a term that must be given, the yield as
yield_ or as yield, the threads of `jobs`, the columns of a frame as the C++
reads them, and the sentence columns made from the rows that have one."""

import numbers as _numbers
import os as _os

import numpy as _np
import pandas as _pd


class _Required:
    """The default of a term that must be given, as yield_ or as yield."""

    def __repr__(self):
        return "<required>"


_REQUIRED = _Required()


def _terms(function, yield_, price, terms, frame=None):
    """The yield of a call that may name it yield (a frame's row) or yield_;
    nothing is required of a call whose principal is a frame."""
    if "yield" in terms:
        if yield_ is not _REQUIRED:
            raise TypeError(f"{function}() got the yield twice, as yield_ and as yield")
        yield_ = terms.pop("yield")
    if terms:
        raise TypeError(f"{function}() got an unexpected keyword argument {next(iter(terms))!r}")
    if not isinstance(frame, _pd.DataFrame):
        _given(function, yield_=yield_, price=price)
    return yield_


def _given(function, **arguments):
    for name, value in arguments.items():
        if value is _REQUIRED:
            raise TypeError(f"{function}() missing required argument {name!r}")


def _column_positions(frame, names):
    """The position of each column of `names` the frame has, matched without
    regard to case; a name held twice is an error."""
    found = {}
    for position, label in enumerate(frame.columns):
        if not isinstance(label, str) or label.lower() not in names:
            continue
        name = label.lower()
        if name in found:
            raise ValueError(f"the frame has two columns for {name!r}: "
                             f"{frame.columns[found[name]]!r} and {label!r}")
        found[name] = position
    return found


def _threads(jobs):
    if jobs is None:
        jobs = -1
    if isinstance(jobs, bool) or not isinstance(jobs, _numbers.Integral):
        raise TypeError(f"jobs must be a whole number or None, not {type(jobs).__name__}")
    if jobs == 0:
        raise ValueError("jobs must be at least 1, or -1 for every core, not 0")
    if jobs < 0:
        return max(1, len(_os.sched_getaffinity(0)) + 1 + int(jobs))
    return int(jobs)


def _cells(series):
    """A column as the C++ reads it: a float64, float32 or int64 array in
    place, anything else an array of objects it converts cell by cell."""
    dtype = series.dtype
    if isinstance(dtype, _np.dtype):
        if dtype in (_np.float64, _np.float32, _np.int64):
            return _np.ascontiguousarray(series.to_numpy())
        if dtype.kind == "i" or (dtype.kind == "u" and dtype.itemsize < 8):
            return series.to_numpy(dtype=_np.int64)
    values = series.to_numpy(dtype=object)
    # The C++ reads each str's text in place with the interpreter lock let
    # go: an array of its own keeps every str alive, whatever another thread
    # does to the frame meanwhile.
    return values.copy() if values.base is not None or series.dtype == object else values


def _texts(rows, message_rows, messages):
    texts = _np.full(rows, _np.nan, dtype=object)
    texts[message_rows] = messages
    return texts

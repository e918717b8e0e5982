"""What the public functions share: a term that must be given, the yield as
yield_ or as yield, Series arguments aligned on their index, the threads of
`jobs`, the columns of a frame as the C++ reads them, and the sentence
columns made from the rows that have one."""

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


def _aligned(function, arguments, first=None):
    """The arguments (a dict by name) with every Series in the order of the
    index of `first` (a frame's name and index) or else of the first Series,
    as pandas arithmetic aligns them, and that index (None without one).
    Indexes holding different labels, or repeating one, are refused rather
    than guessed at; arrays and lists go by position."""
    series = [(name, value) for name, value in arguments.items() if isinstance(value, _pd.Series)]
    if first is None and not series:
        return None, arguments
    first_name, index = first if first is not None else (series[0][0], series[0][1].index)
    aligned = dict(arguments)
    for name, value in series:
        if value.index.equals(index):
            continue
        if not (index.is_unique and value.index.is_unique and len(value.index) == len(index)
                and value.index.isin(index).all()):
            raise ValueError(f"{function}(): the index of {name} does not hold the labels of the index of "
                             f"{first_name}; align them first (Series.reindex), or pass arrays to go by position")
        aligned[name] = value.reindex(index)
    return index, aligned


def _threads(jobs):
    """The threads of `jobs`, never more than the cores the process may run on:
    more only share those cores, each with a stack of its own."""
    if jobs is None:
        jobs = -1
    if isinstance(jobs, bool) or not isinstance(jobs, _numbers.Integral):
        raise TypeError(f"jobs must be a whole number or None, not {type(jobs).__name__}")
    if jobs == 0:
        raise ValueError("jobs must be at least 1, or -1 for every core, not 0")
    cores = len(_os.sched_getaffinity(0))
    if jobs < 0:
        return max(1, cores + 1 + int(jobs))
    return min(int(jobs), cores)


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

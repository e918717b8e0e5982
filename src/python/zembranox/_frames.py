"""A frame of loans: analyse_frame, and the frame path it shares with
zembranox.dask."""

import numpy as _np
import pandas as _pd

from . import _zembranox
from ._arguments import _cells, _column_positions, _texts, _threads
from ._progress import _Progress
from ._zembranox import DESK_COLUMNS, DESK_INPUT_COLUMNS, OUTCOMES, RESULT_COLUMNS, TERM_COLUMNS

_INVALID = OUTCOMES.index("invalid")
_DECIMALS = ("exact", "round")
_ROUNDED = "rounded"


def analyse_frame(frame, jobs=None, desk=False, decimals="exact", progress=False, line_column=None):
    """Analyse every loan of a DataFrame; return a new frame with the results.

    The frame needs the columns principal, rate, months, yield and price
    (matched without regard to case); other columns are carried along. Each
    cell is read exactly as the entry field of the interactive program would
    take it: a float from its shortest decimal, an int or a str as written.
    The result columns come after the frame's own, in this order:

        payment, yield_no_prepay, yield_two_payments  float64
        outcome                                       category (every outcome of OUTCOMES)
        implied_prepay                                float64
        trials                                        Int64 (<NA> for a loan never analysed)
        message                                       object: str, NaN when there is nothing to say

    decimals="round" takes terms computed in pandas (df["yield"] += 0.1 makes
    7.909999999999999): each term, net rate and age is rounded half up to its
    field's decimals before it is read, and a bool column "rounded" follows the
    result columns, True where some value of the row changed. The default,
    "exact", refuses such a value as the batch tool does.

    With desk=True the optional columns net_rate (the net coupon passed on,
    read like the rate; empty or absent: the rate itself) and age (whole
    months before the first month, up to 3 digits; empty or absent: 0) are
    read too, and the desk columns follow message:

        average_life, modified_duration, bond_equivalent_yield  float64
        implied_cpr, implied_psa, average_life_cpr              float64
        desk_message                                            object, as message

    the first three from the program's annual model at the implied
    prepayment (only with outcome "result"), the next three from the standard
    monthly model (for every row the entry checks pass), each rounded as the
    batch tool writes it; desk_message says why a speed was not found.

    A figure never computed is NaN. A row whose cell cannot be read (empty,
    NaN, None, text that is not a plain number, a value the field cannot hold)
    gets outcome "invalid" and a message such as "row 7, column rate: more
    decimals than the field holds", 7 being the row's index label, or "line
    7, ..." taking 7 from the column named by line_column; a row the entry
    checks refuse gets "refused" and the reason. Bad rows never raise. The
    argument itself is never changed.

    The loans are analysed in C++ on `jobs` threads with the interpreter lock
    released: None or -1 for every core the process may run on, -2 for all but
    one, and so on, as scikit-learn's n_jobs, and never more than those
    cores. Ctrl+C stops the work within a fraction of a second and raises
    KeyboardInterrupt, in whatever thread the frame is analysed. progress=True
    shows a progress bar (tqdm where it is installed, else a line on standard
    error, written anew now and then where standard error is no terminal).

    Raises TypeError when frame is not a DataFrame, jobs not a whole number or
    desk not a bool; ValueError when a term column is missing, a term or desk
    column is named twice, a column has the name of one this function adds
    (in any case: rename it), decimals is neither "exact" nor "round", or jobs
    is 0 or line_column not a column.
    """
    return _analysed(frame, jobs, desk, decimals, progress, line_column, _index_labels)


# The frame path, shared with zembranox.dask.

def _analysed(frame, jobs, desk, decimals, progress, line_column, row_names):
    """analyse_frame, each invalid row's message starting with
    row_names(frame, positions) for the row, or with its line."""
    if not isinstance(frame, _pd.DataFrame):
        raise TypeError(f"analyse_frame needs a pandas DataFrame, not {type(frame).__name__}")
    if not isinstance(desk, (bool, _np.bool_)):
        raise TypeError(f"desk must be True or False, not {type(desk).__name__}")
    if decimals not in _DECIMALS:
        raise ValueError(f"decimals must be 'exact' or 'round', not {decimals!r}")
    inputs = TERM_COLUMNS + DESK_INPUT_COLUMNS if desk else TERM_COLUMNS
    found = _column_positions(frame, inputs)
    missing = [term for term in TERM_COLUMNS if term not in found]
    if missing:
        raise ValueError(f"the frame has no column {', '.join(map(repr, missing))}; it needs "
                         f"{', '.join(TERM_COLUMNS)} (matched without regard to case)")
    added = RESULT_COLUMNS + ([_ROUNDED] if decimals == "round" else []) + (DESK_COLUMNS if desk else [])
    _refuse_added_names(frame, added)
    if line_column is not None and line_column not in frame.columns:
        raise ValueError(f"line_column {line_column!r} is not a column of the frame")
    threads = _threads(jobs)
    columns = tuple(_cells(frame.iloc[:, found[term]]) for term in TERM_COLUMNS)
    desk_inputs = tuple(_cells(frame.iloc[:, found[name]]) if name in found else None for name in DESK_INPUT_COLUMNS)
    with _Progress(len(frame.index), progress) as report:
        figures = _zembranox.analyse_columns(columns, threads, desk_inputs if desk else None, decimals == "round",
                                             report)
    out = frame.copy()
    # Each result column goes in as the C++ gave it and its array is let go at
    # once: pandas copies a column it is given, and the two need not live long.
    for name, values in _result_columns(frame, line_column, row_names, figures, decimals == "round", desk):
        out[name] = values
    return out


def _result_columns(frame, line_column, row_names, figures, rounded, desk):
    """The result columns in their order, each popped from `figures`: by its
    kind, a number as it is, a count as Int64, an outcome as a categorical,
    a sentence from the rows that have one; the rounded rows after the
    results."""
    outcome = figures["outcome"]
    names = RESULT_COLUMNS + ([_ROUNDED] if rounded else []) + (DESK_COLUMNS if desk else [])
    for name in names:
        kind = _zembranox.FIGURE_KINDS.get(name)
        if kind == "outcome":
            yield name, _pd.Categorical.from_codes(figures.pop(name), categories=OUTCOMES)
        elif kind == "count":
            yield name, _counts(figures.pop(name))
        elif kind == "sentence":
            texts = _texts(len(frame.index), figures.pop(name + "_rows"), figures.pop(name + "s"))
            yield name, _with_row_names(frame, line_column, row_names, outcome, texts) if name == "message" else texts
        else:
            yield name, figures.pop(name)


def _counts(trials):
    """NaN where no search ran: a float64 array made Int64 in place of a copy."""
    missing = _np.isnan(trials)
    _np.nan_to_num(trials, copy=False)
    return _pd.arrays.IntegerArray(trials.astype(_np.int64), missing)


def _refuse_added_names(frame, added):
    """A column named like a result (in any case) would be lost or doubled: refused."""
    for label in frame.columns:
        if isinstance(label, str) and label.lower() in added:
            raise ValueError(f"the column {label!r} has the name of one analyse_frame adds; rename it in the frame")


def _index_labels(frame, positions):
    return [f"row {label}" for label in frame.index[positions]]


def _with_row_names(frame, line_column, row_names, outcome, messages):
    """An invalid row's message starts with the row's name, or its line."""
    invalid = _np.flatnonzero(outcome == _INVALID)
    if line_column is None:
        names = row_names(frame, invalid)
    else:
        names = [f"line {line}" for line in frame[line_column].to_numpy()[invalid]]
    for row, name in zip(invalid, names):
        messages[row] = f"{name}, {messages[row]}"
    return messages

"""Ctrl+C stops a frame analysed in any thread. Python hands SIGINT to the
main thread alone; the package's handler, put in place of Python's default
one, first asks every frame then in progress to stop, then interrupts the
main thread as the default one does."""

import signal as _signal
import threading as _threading

from . import _zembranox


def _stop_frames_and_interrupt(signum, frame):
    _zembranox.request_stop()
    _signal.default_int_handler(signum, frame)


def _install():
    # A handler of the program's own is its choice, and a thread other than
    # the main one cannot set one.
    if _threading.current_thread() is _threading.main_thread() and \
            _signal.getsignal(_signal.SIGINT) is _signal.default_int_handler:
        _signal.signal(_signal.SIGINT, _stop_frames_and_interrupt)

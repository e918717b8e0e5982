#pragma once
// However the program ends, the terminal is given back as it was.
// Termination signals (SIGTERM, SIGHUP, SIGQUIT, SIGINT) only raise a flag, so
// that the program leaves through its normal exit path and the terminal's
// destructor restores. Crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT)
// put the saved terminal settings back, write the sequences that leave the
// screen modes, and end the process with the signal's default action.
// Signal handlers reach no object, so their state lives in this unit: one
// guard per process.

#include <string_view>

namespace zembranox::console {

class TerminalGuard {
public:
    // Saves the terminal settings and installs the handlers. Made before curses
    // starts, so that curses leaves these signals to us.
    TerminalGuard();
    // Puts the previous handlers back.
    ~TerminalGuard();
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;

    // What a crash writes to the terminal before the process dies.
    void setCrashSequence(std::string_view sequence);
    bool terminationRequested() const;
};

// Writes all of `bytes` to the terminal; safe in a signal handler.
void writeToTerminal(std::string_view bytes);

}  // namespace zembranox::console

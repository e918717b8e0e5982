#pragma once
// However the program ends, the terminal is given back as it was.
// Every signal whose default action ends the process is covered. Those that
// ask the program to end (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM,
// the real-time signals and the like) only raise a flag, so that the program
// leaves through its normal exit path and the terminal's destructor restores;
// endAsTerminationSignalWould() then ends the process by that signal, so that
// a shell sees the real cause. Should the terminal stop reading meanwhile, so
// that a write of the program's blocks for good, the request ends the
// process from the handler: the output nobody read is given up, the settings
// and the screen modes put back, and the process ends by the signal. Faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGTRAP, SIGSYS) put the saved terminal settings back, write the
// sequences that leave the screen modes, and end the process with the
// signal's default action. SIGTSTP, sent by another program, only raises a
// flag too: the program suspends itself as for Ctrl+Z.
// Signal handlers reach no object, so their state lives in this unit: one
// guard per process.

#include <string_view>

namespace zembranox::platform {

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
    // What clears the screen, for a program that must end in mid-write.
    void setClearSequence(std::string_view sequence);
    bool terminationRequested() const;
    // Whether SIGCONT has come since the last asking: a stop that the
    // program could not catch may have changed the terminal under it.
    bool takeResumed();
    // Whether SIGTSTP has come since the last asking.
    bool takeSuspendRequest();
};

// Marks a stretch of writes to the terminal: one that a request to end finds
// going on for a quarter of a second and more is taken to be stuck.
class OutputSection {
public:
    OutputSection();
    ~OutputSection();
    OutputSection(const OutputSection&) = delete;
    OutputSection& operator=(const OutputSection&) = delete;
};

// Once the terminal is given back: if a signal asked the program to end, ends
// the process as that signal's default action does. Returns otherwise.
void endAsTerminationSignalWould();

// Writes all of `bytes` to the terminal; safe in a signal handler.
void writeToTerminal(std::string_view bytes);

}  // namespace zembranox::platform

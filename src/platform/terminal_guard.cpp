#include "platform/terminal_guard.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>

#include <fcntl.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

namespace zembranox::platform {

namespace {
// Sent to ask the program to end; the real-time signals join them at run time.
constexpr std::array requestSignals = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM,
                                       SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR, SIGSTKFLT};
// Raised by the program's own fault: nothing of it can be trusted to run on.
constexpr std::array crashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Once the program is asked to end, the writes are looked at this often; one
// seen at two looks in a row is stuck.
constexpr suseconds_t stallCheckMicroseconds = 250'000;

struct GuardState {
    // The first signal that asked the program to end; 0 while none has.
    volatile std::sig_atomic_t terminationSignal = 0;
    bool haveSettings = false;
    termios settings{};
    std::array<char, 256> crashSequence{};
    volatile std::sig_atomic_t crashSequenceLength = 0;
    std::array<char, 64> clearSequence{};
    volatile std::sig_atomic_t clearSequenceLength = 0;
    volatile std::sig_atomic_t resumed = 0;
    volatile std::sig_atomic_t suspendRequested = 0;
    // Output sections open now, the number ever opened, and that number at
    // the last look for a stuck write.
    volatile std::sig_atomic_t writing = 0;
    volatile std::sig_atomic_t writesBegun = 0;
    volatile std::sig_atomic_t writesAtLastLook = -1;
    std::array<struct sigaction, NSIG> previous{};
    std::array<bool, NSIG> installed{};
};
GuardState guard;

template <std::size_t size>
void store(std::array<char, size>& bytes, volatile std::sig_atomic_t& length, std::string_view sequence) {
    length = 0;
    const std::size_t kept = std::min(sequence.size(), size);
    std::copy_n(sequence.begin(), kept, bytes.begin());
    length = static_cast<std::sig_atomic_t>(kept);
}

template <std::size_t size>
void writeStored(const std::array<char, size>& bytes, std::sig_atomic_t length) {
    writeToTerminal({bytes.data(), static_cast<std::size_t>(length)});
}

void setWatchTimer(suseconds_t interval) {
    itimerval timer{};
    timer.it_interval.tv_usec = interval;
    timer.it_value.tv_usec = interval;
    setitimer(ITIMER_REAL, &timer, nullptr);
}

// Nothing reads the terminal: what it has not taken is dropped, the settings
// go back at once rather than after the output drains, and the screen modes
// are left in what room that makes, never waiting for more.
[[noreturn]] void giveUpTerminal() {
    tcflush(STDOUT_FILENO, TCOFLUSH);
    if (guard.haveSettings) tcsetattr(STDOUT_FILENO, TCSANOW, &guard.settings);
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    writeStored(guard.crashSequence, guard.crashSequenceLength);
    writeStored(guard.clearSequence, guard.clearSequenceLength);
    fcntl(STDOUT_FILENO, F_SETFL, flags);
    endAsTerminationSignalWould();
    _exit(EXIT_FAILURE);  // not reached: every request signal ends a process by default
}

// The first request is kept and starts the looks; the timer's SIGALRM, like
// any later request, is a look.
void onTermination(int signal) {
    if (guard.terminationSignal == 0) {
        guard.terminationSignal = signal;
        guard.writesAtLastLook = guard.writesBegun;
        setWatchTimer(stallCheckMicroseconds);
        return;
    }
    if (guard.writing > 0 && guard.writesBegun == guard.writesAtLastLook) giveUpTerminal();
    guard.writesAtLastLook = guard.writesBegun;
}

void onContinue(int) { guard.resumed = 1; }

void onSuspendRequest(int) { guard.suspendRequested = 1; }

void onCrash(int signal) {
    if (guard.haveSettings) tcsetattr(STDOUT_FILENO, TCSANOW, &guard.settings);
    writeStored(guard.crashSequence, guard.crashSequenceLength);
    // The handler was reset to the default action on entry: the signal raised
    // again is taken as soon as this returns.
    std::raise(signal);
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    // One request handler at a time, so that the first signal is the one kept.
    if (handler == onTermination) {
        sigfillset(&action.sa_mask);
    } else {
        sigemptyset(&action.sa_mask);
    }
    action.sa_flags = flags;
    const auto slot = static_cast<std::size_t>(signal);
    guard.installed[slot] = sigaction(signal, &action, &guard.previous[slot]) == 0;
}
}  // namespace

TerminalGuard::TerminalGuard() {
    guard.terminationSignal = 0;
    guard.crashSequenceLength = 0;
    guard.clearSequenceLength = 0;
    guard.resumed = 0;
    guard.suspendRequested = 0;
    guard.haveSettings = tcgetattr(STDOUT_FILENO, &guard.settings) == 0;
    // No SA_RESTART: a signal must cut short the wait for input.
    for (int signal : requestSignals) install(signal, onTermination, 0);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) install(signal, onTermination, 0);
    for (int signal : crashSignals) install(signal, onCrash, SA_RESETHAND);
    install(SIGCONT, onContinue, SA_RESTART);
    // Also keeps curses from handling it itself, in the handler.
    install(SIGTSTP, onSuspendRequest, 0);
}

TerminalGuard::~TerminalGuard() {
    setWatchTimer(0);
    for (int signal = 1; signal < NSIG; ++signal) {
        const auto slot = static_cast<std::size_t>(signal);
        if (guard.installed[slot]) sigaction(signal, &guard.previous[slot], nullptr);
        guard.installed[slot] = false;
    }
}

void TerminalGuard::setCrashSequence(std::string_view sequence) {
    store(guard.crashSequence, guard.crashSequenceLength, sequence);
}

void TerminalGuard::setClearSequence(std::string_view sequence) {
    store(guard.clearSequence, guard.clearSequenceLength, sequence);
}

bool TerminalGuard::terminationRequested() const { return guard.terminationSignal != 0; }

bool TerminalGuard::takeResumed() {
    if (guard.resumed == 0) return false;
    guard.resumed = 0;
    return true;
}

bool TerminalGuard::takeSuspendRequest() {
    if (guard.suspendRequested == 0) return false;
    guard.suspendRequested = 0;
    return true;
}

OutputSection::OutputSection() {
    guard.writesBegun = guard.writesBegun + 1;
    guard.writing = guard.writing + 1;
}

OutputSection::~OutputSection() { guard.writing = guard.writing - 1; }

void endAsTerminationSignalWould() {
    const int signal = guard.terminationSignal;
    if (signal == 0) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
}

void writeToTerminal(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace zembranox::platform

#include "console/terminal_guard.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>

#include <termios.h>
#include <unistd.h>

namespace zembranox::console {

namespace {
constexpr std::array terminationSignals = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr std::array crashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t signalCount = terminationSignals.size() + crashSignals.size();

struct GuardState {
    volatile std::sig_atomic_t terminationRequested = 0;
    bool haveSettings = false;
    termios settings{};
    std::array<char, 256> crashSequence{};
    volatile std::sig_atomic_t crashSequenceLength = 0;
    std::array<struct sigaction, signalCount> previous{};
};
GuardState guard;

void onTermination(int) { guard.terminationRequested = 1; }

void onCrash(int signal) {
    if (guard.haveSettings) tcsetattr(STDOUT_FILENO, TCSANOW, &guard.settings);
    writeToTerminal({guard.crashSequence.data(), static_cast<std::size_t>(guard.crashSequenceLength)});
    // The handler was reset to the default action on entry: the signal raised
    // again is taken as soon as this returns.
    std::raise(signal);
}

void install(int signal, void (*handler)(int), int flags, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, &previous);
}
}  // namespace

TerminalGuard::TerminalGuard() {
    guard.terminationRequested = 0;
    guard.crashSequenceLength = 0;
    guard.haveSettings = tcgetattr(STDOUT_FILENO, &guard.settings) == 0;
    std::size_t slot = 0;
    // No SA_RESTART: a signal must cut short the wait for input.
    for (int signal : terminationSignals) install(signal, onTermination, 0, guard.previous[slot++]);
    for (int signal : crashSignals) install(signal, onCrash, SA_RESETHAND, guard.previous[slot++]);
}

TerminalGuard::~TerminalGuard() {
    std::size_t slot = 0;
    for (int signal : terminationSignals) sigaction(signal, &guard.previous[slot++], nullptr);
    for (int signal : crashSignals) sigaction(signal, &guard.previous[slot++], nullptr);
}

void TerminalGuard::setCrashSequence(std::string_view sequence) {
    guard.crashSequenceLength = 0;
    const std::size_t length = std::min(sequence.size(), guard.crashSequence.size());
    std::copy_n(sequence.begin(), length, guard.crashSequence.begin());
    guard.crashSequenceLength = static_cast<std::sig_atomic_t>(length);
}

bool TerminalGuard::terminationRequested() const { return guard.terminationRequested != 0; }

void writeToTerminal(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace zembranox::console

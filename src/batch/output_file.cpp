#include "batch/output_file.hpp"

#include "batch/byte_stream.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace zembranox::batch {

namespace {
// The one temporary file a signal must remove; the handler may only read it.
char pendingPath[PATH_MAX];
volatile std::sig_atomic_t pending = 0;
constexpr int cleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction before[std::size(cleanupSignals)];

extern "C" void removePendingAndDie(int signal) {
    if (pending) ::unlink(pendingPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Creates the temporary file from `pattern` in the handler's own buffer, the
// handler armed first: a signal at any moment finds the name it must remove.
int createGuarded(const std::string& pattern) {
    std::memcpy(pendingPath, pattern.c_str(), pattern.size() + 1);
    pending = 1;
    struct sigaction action {};
    action.sa_handler = removePendingAndDie;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(cleanupSignals); ++i) {
        sigaction(cleanupSignals[i], nullptr, &before[i]);
        // A signal ignored by whoever started the run (nohup) stays ignored.
        if (before[i].sa_handler != SIG_IGN) sigaction(cleanupSignals[i], &action, nullptr);
    }
    return ::mkstemp(pendingPath);
}

void unguard() {
    for (std::size_t i = 0; i < std::size(cleanupSignals); ++i) sigaction(cleanupSignals[i], &before[i], nullptr);
    pending = 0;
}

std::string temporaryPattern(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

// mkstemp gives 0600; the file gets what any new file would.
void usualPermissions(int fd) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

[[noreturn]] void fail(const std::string& path, const char* doing) {
    throw StreamError(path + ": cannot " + doing + ": " + std::strerror(errno));
}

bool isSpecialFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}
}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    if (isSpecialFile(path_)) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) fail(path_, "open");
        return;
    }
    const std::string pattern = temporaryPattern(path_);
    if (pattern.size() >= sizeof pendingPath) {
        errno = ENAMETOOLONG;
        fail(path_, "create");
    }
    fd_ = createGuarded(pattern);
    if (fd_ < 0) {
        const int why = errno;
        unguard();
        errno = why;
        fail(path_, "create");
    }
    temporary_ = pendingPath;
    usualPermissions(fd_);
}

OutputFile::~OutputFile() {
    if (committed_) return;
    if (fd_ >= 0) ::close(fd_);
    if (temporary_.empty()) return;
    ::unlink(temporary_.c_str());
    unguard();
}

void OutputFile::commit() {
    const bool synced = temporary_.empty() || ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) fail(path_, "write");
    if (!temporary_.empty()) {
        if (::rename(temporary_.c_str(), path_.c_str()) != 0) fail(path_, "give the finished file its name");
        unguard();
    }
    committed_ = true;
}

}  // namespace zembranox::batch

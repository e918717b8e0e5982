#include "batch/output_file.hpp"

#include "batch/byte_stream.hpp"
#include "records/utf8_text.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace zembranox::batch {

namespace {
// The one temporary file a signal must remove; the handler may only read it.
char pendingPath[PATH_MAX];
volatile std::sig_atomic_t pending = 0;
constexpr int cleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction before[std::size(cleanupSignals)];
constexpr int mostLinksFollowed = 40;  // as the kernel's own limit
constexpr std::string_view temporarySuffix = ".XXXXXX";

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

// Every signal that can be held off and would end or stop the run, while it
// lives; they arrive when it ends. The faults a crash raises are not held.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT}) sigdelset(&all, fault);
        pthread_sigmask(SIG_BLOCK, &all, &before_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

[[noreturn]] void fail(const std::string& path, const char* doing) {
    throw StreamError(records::shownOnTerminal(path) + ": cannot " + doing + ": " + std::strerror(errno));
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link in /proc stands for an open descriptor (/dev/stdout, /dev/fd/N):
// the file it shows is someone's descriptor, not a name to replace.
bool isDescriptorLink(const std::string& link) {
    char folder[PATH_MAX];
    return ::realpath(folderOf(link).c_str(), folder) != nullptr && std::string_view(folder).starts_with("/proc/");
}

struct Destination {
    std::string path;
    bool direct = false;  // no regular file, nor a name for one
};

// `path` with the links of its last part followed to what they name.
Destination destinationOf(const std::string& path) {
    std::string at = path;
    for (int hop = 0; hop < mostLinksFollowed; ++hop) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0) return {at, false};  // nothing yet: created
        if (!S_ISLNK(status.st_mode)) return {at, !S_ISREG(status.st_mode)};
        if (isDescriptorLink(at)) return {path, true};
        char target[PATH_MAX];
        const ssize_t length = ::readlink(at.c_str(), target, sizeof target);
        if (length < 0 || static_cast<std::size_t>(length) == sizeof target) fail(path, "follow the link");
        const std::string text(target, static_cast<std::size_t>(length));
        at = text.starts_with('/') ? text : folderOf(at) + "/" + text;
    }
    errno = ELOOP;
    fail(path, "follow the link");
}

// The longest name `folder` takes; a temporary name is cut to fit it.
std::size_t longestName(const std::string& folder) {
    const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
}

// ".NAME" cut so that the suffix still fits the folder, and then the suffix.
std::string temporaryName(const std::string& destination, std::string_view suffix) {
    const std::string folder = folderOf(destination);
    const std::size_t keep = longestName(folder) - 1 - suffix.size();
    return folder + "/." + nameOf(destination).substr(0, keep) + std::string(suffix);
}

// A new file gets what any new file would, a replaced one what it had.
void givePermissions(int fd, const std::string& destination) {
    struct stat status {};
    if (::stat(destination.c_str(), &status) != 0) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    // The owner first: a change of owner clears the set-id bits the mode then restores.
    if (::fchown(fd, status.st_uid, status.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), status.st_gid) != 0) {
        // Not permitted: the file is the runner's own, as any new one would be.
    }
    ::fchmod(fd, status.st_mode & 07777);
}

bool hasOtherLinks(const std::string& destination) {
    struct stat status {};
    return ::stat(destination.c_str(), &status) == 0 && status.st_nlink > 1;
}

// False with errno set when a read or a write fails.
bool copyAll(int from, int to) {
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, block + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR) return false;
            if (put > 0) done += put;
        }
    }
}

std::string randomSuffix() {
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::string suffix = ".";
    for (std::size_t i = 1; i < temporarySuffix.size(); ++i) suffix += letters[device() % letters.size()];
    return suffix;
}

std::string descriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }
}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    const Destination destination = destinationOf(path_);
    destination_ = destination.path;
    if (destination.direct) {
        // Appending: a descriptor under /proc may stand at the end of what its holder wrote.
        fd_ = ::open(destination_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd_ < 0) fail(path_, "open");
        return;
    }
    const std::string folder = folderOf(destination_);
    if (nameOf(destination_).size() > longestName(folder)) {
        errno = ENAMETOOLONG;
        fail(path_, "create");
    }
    createUnnamed(folder);
    if (fd_ < 0) createNamed();
    givePermissions(fd_, destination_);
    linked_ = hasOtherLinks(destination_);
}

// An unnamed file is linked in through /proc; without either, the named way.
void OutputFile::createUnnamed(const std::string& folder) {
    if (::access("/proc/self/fd", X_OK) != 0) return;
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
        way_ = Way::unnamed;
        return;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) fail(path_, "create");
}

void OutputFile::createNamed() {
    const std::string pattern = temporaryName(destination_, temporarySuffix);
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
    way_ = Way::named;
    temporary_ = pendingPath;
}

OutputFile::~OutputFile() {
    if (committed_) return;
    if (fd_ >= 0) ::close(fd_);
    if (way_ != Way::named) return;
    ::unlink(temporary_.c_str());
    unguard();
}

// Space for the rows is taken before the old ones are overwritten, so a full
// disk fails the run with the file still as it was; no signal that can be
// held off comes between taking it and the last byte.
void OutputFile::copyIntoLinkedFile() {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) fail(path_, "write");
    const int rows =
        ::open(way_ == Way::unnamed ? descriptorPath(fd_).c_str() : temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    const int target = ::open(destination_.c_str(), O_WRONLY | O_CLOEXEC);
    if (rows < 0 || target < 0) {
        const int why = errno;
        if (rows >= 0) ::close(rows);
        errno = why;
        fail(path_, "open");
    }
    bool copied = false;
    {
        const SignalsHeld held;
        const bool reserved =
            status.st_size == 0 || ::fallocate(target, 0, 0, status.st_size) == 0 || errno == EOPNOTSUPP;
        copied = reserved && copyAll(rows, target) && ::ftruncate(target, status.st_size) == 0 && ::fsync(target) == 0;
    }
    const int why = errno;
    ::close(rows);
    const bool closed = ::close(target) == 0;
    errno = why;
    if (!copied || !closed) fail(path_, "write");
    if (way_ == Way::named) ::unlink(temporary_.c_str());
}

// Straight to the destination's name when it has none yet; otherwise under
// a temporary name renamed over it, with no signal between the two.
void OutputFile::linkIn() {
    const std::string rows = descriptorPath(fd_);
    if (::linkat(AT_FDCWD, rows.c_str(), AT_FDCWD, destination_.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
    if (errno != EEXIST) fail(path_, "give the finished file its name");
    const SignalsHeld held;
    std::string name;
    for (;;) {
        name = temporaryName(destination_, randomSuffix());
        if (::linkat(AT_FDCWD, rows.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
        if (errno != EEXIST) fail(path_, "give the finished file its name");
    }
    if (::rename(name.c_str(), destination_.c_str()) != 0) {
        const int why = errno;
        ::unlink(name.c_str());
        errno = why;
        fail(path_, "give the finished file its name");
    }
}

void OutputFile::commit() {
    if (way_ != Way::direct && ::fsync(fd_) != 0) fail(path_, "write");
    if (linked_) {
        copyIntoLinkedFile();
    } else if (way_ == Way::unnamed) {
        linkIn();
    } else if (way_ == Way::named && ::rename(temporary_.c_str(), destination_.c_str()) != 0) {
        fail(path_, "give the finished file its name");
    }
    if (way_ == Way::named) unguard();
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    committed_ = true;
    if (!closed) fail(path_, "write");
}

}  // namespace zembranox::batch

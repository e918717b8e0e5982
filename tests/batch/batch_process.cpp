#include "batch_process.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zembranox::batch::testing {

namespace fs = std::filesystem;

namespace {
constexpr const char* inputFile = ".stdin";
constexpr const char* outFile = ".stdout";
constexpr const char* errFile = ".stderr";

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    return status;
}

void limit(int resource, rlim_t bytes) {
    const rlimit value{bytes, bytes};
    ::setrlimit(resource, &value);
}

// In the child: each standard descriptor from its file, or closed. The files
// are all open before any descriptor is closed, so none lands on a closed one.
void placeStandard(const int (&files)[3], const Launch& launch) {
    for (int fd = 0; fd < 3; ++fd) {
        if (std::find(launch.closed.begin(), launch.closed.end(), fd) != launch.closed.end()) {
            ::close(fd);
        } else {
            ::dup2(files[fd], fd);
        }
    }
}
}  // namespace

BatchFolder::BatchFolder() {
    std::string pattern = (fs::path(::testing::TempDir()) / "zembranox-batch-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

BatchFolder::~BatchFolder() {
    if (feed_ >= 0) ::close(feed_);
    if (running_ > 0) stop(SIGKILL);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path BatchFolder::write(const std::string& name, const std::string& text) const {
    const fs::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::string BatchFolder::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> BatchFolder::files() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
        const std::string name = entry.path().filename().string();
        if (name != inputFile && name != outFile && name != errFile) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// `feedFrom` >= 0: standard input is that descriptor instead of `input`.
pid_t BatchFolder::spawn(const std::vector<std::string>& arguments, const std::string& input, const Launch& launch,
                         int feedFrom) const {
    write(inputFile, input);
    std::vector<char*> argv;
    std::string program = ZEMBRANOX_BATCH;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string in = (path_ / inputFile).string(), out = (path_ / outFile).string(),
                      err = (path_ / errFile).string();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (::chdir(path_.c_str()) != 0) ::_exit(127);
        const int files[3] = {feedFrom >= 0 ? feedFrom : ::open(in.c_str(), O_RDONLY),
                              ::open(launch.out.empty() ? out.c_str() : launch.out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600),
                              ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
        placeStandard(files, launch);
        // A signal that ends the tool leaves no core in the folder.
        limit(RLIMIT_CORE, 0);
        if (launch.fileSizeLimit) limit(RLIMIT_FSIZE, *launch.fileSizeLimit);
        if (launch.memoryLimit) limit(RLIMIT_AS, *launch.memoryLimit);
        ::signal(SIGXFSZ, SIG_DFL);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

Finished BatchFolder::run(const std::vector<std::string>& arguments, const std::string& input,
                          const Launch& launch) const {
    const int status = waitFor(spawn(arguments, input, launch, -1));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(outFile), read(errFile)};
}

void BatchFolder::start(const std::vector<std::string>& arguments, const std::string& input) {
    running_ = spawn(arguments, input, {}, -1);
}

int BatchFolder::stop(int signal) {
    ::kill(running_, signal);
    const int status = waitFor(running_);
    running_ = -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

bool BatchFolder::holdsFileBesides(const std::vector<std::string>& names) const {
    std::error_code ignored;
    for (const fs::directory_entry& entry :
         fs::directory_iterator("/proc/" + std::to_string(running_) + "/fd", ignored)) {
        const fs::path target = fs::read_symlink(entry.path(), ignored);
        if (target.parent_path() != path_) continue;
        const std::string name = target.filename().string();
        if (name != inputFile && name != outFile && name != errFile &&
            std::find(names.begin(), names.end(), name) == names.end()) {
            return true;
        }
    }
    return false;
}

void BatchFolder::startFed(const std::vector<std::string>& arguments) {
    // A tool that ended early makes a feed fail, not the tests end.
    ::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    running_ = spawn(arguments, "", {}, ends[0]);
    ::close(ends[0]);
    feed_ = ends[1];
}

void BatchFolder::feed(const std::string& text) const {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(feed_, text.data() + done, text.size() - done);
        if (put < 0) throw std::runtime_error("the feed failed");
        done += static_cast<std::size_t>(put);
    }
}

std::string BatchFolder::outSoFar() const { return read(outFile); }

Finished BatchFolder::finish() {
    ::close(feed_);
    feed_ = -1;
    const int status = waitFor(running_);
    running_ = -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(outFile), read(errFile)};
}

}  // namespace zembranox::batch::testing

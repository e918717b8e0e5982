#include "batch_process.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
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
}  // namespace

BatchFolder::BatchFolder() {
    std::string pattern = (fs::path(::testing::TempDir()) / "zembranox-batch-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

BatchFolder::~BatchFolder() {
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

pid_t BatchFolder::spawn(const std::vector<std::string>& arguments, const std::string& input) const {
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
        ::dup2(::open(in.c_str(), O_RDONLY), STDIN_FILENO);
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

Finished BatchFolder::run(const std::vector<std::string>& arguments, const std::string& input) const {
    const int status = waitFor(spawn(arguments, input));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(outFile), read(errFile)};
}

void BatchFolder::start(const std::vector<std::string>& arguments, const std::string& input) {
    running_ = spawn(arguments, input);
}

int BatchFolder::stop(int signal) {
    ::kill(running_, signal);
    const int status = waitFor(running_);
    running_ = -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace zembranox::batch::testing

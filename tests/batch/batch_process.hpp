#pragma once
// The real zembranox-batch run in a temporary folder of the test's own, with
// its standard input, output and error in files there.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zembranox::batch::testing {

struct Finished {
    int status = -1;  // the exit status; -1 when a signal ended it
    std::string out;
    std::string err;
};

// How the tool is started, beyond its arguments.
struct Launch {
    std::vector<int> closed{};                   // of 0, 1 and 2: closed instead of the folder's files
    std::optional<std::uint64_t> fileSizeLimit{};  // in bytes, as `ulimit -f` sets it
    std::optional<std::uint64_t> memoryLimit{};    // address space in bytes, as `ulimit -v` sets it
    std::string out{};                             // standard output's file instead of the folder's, such as /dev/full
};

class BatchFolder {
public:
    BatchFolder();
    ~BatchFolder();
    BatchFolder(const BatchFolder&) = delete;
    BatchFolder& operator=(const BatchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    std::vector<std::string> files() const;  // the names in the folder

    // Runs the tool to its end with `arguments`, `input` on standard input.
    Finished run(const std::vector<std::string>& arguments, const std::string& input = "",
                 const Launch& launch = {}) const;

    // Starts the tool and returns at once; the process is ended by stop(),
    // finish() or the destructor.
    void start(const std::vector<std::string>& arguments, const std::string& input = "");
    // Sends `signal` and waits for the end; returns the signal that ended it, 0 if none did.
    int stop(int signal);
    // Whether the tool started holds open a file in the folder other than those named.
    bool holdsFileBesides(const std::vector<std::string>& names) const;

    // Starts the tool reading a pipe that feed() writes to, as from a live feed.
    void startFed(const std::vector<std::string>& arguments);
    void feed(const std::string& text) const;
    // What the tool has written to standard output so far.
    std::string outSoFar() const;
    // Closes the pipe and waits for the end.
    Finished finish();

private:
    pid_t spawn(const std::vector<std::string>& arguments, const std::string& input, const Launch& launch,
                int feedFrom) const;
    std::filesystem::path path_;
    pid_t running_ = -1;
    int feed_ = -1;  // the pipe's end the test writes
};

}  // namespace zembranox::batch::testing

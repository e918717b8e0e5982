#pragma once
// The real zembranox-batch run in a temporary folder of the test's own, with
// its standard input, output and error in files there.

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zembranox::batch::testing {

struct Finished {
    int status = -1;  // the exit status; -1 when a signal ended it
    std::string out;
    std::string err;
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
    Finished run(const std::vector<std::string>& arguments, const std::string& input = "") const;

    // Starts the tool and returns at once; the process is ended by stop() or
    // by the destructor.
    void start(const std::vector<std::string>& arguments, const std::string& input = "");
    // Sends `signal` and waits for the end; returns the signal that ended it, 0 if none did.
    int stop(int signal);

private:
    pid_t spawn(const std::vector<std::string>& arguments, const std::string& input) const;
    std::filesystem::path path_;
    pid_t running_ = -1;
};

}  // namespace zembranox::batch::testing

#pragma once
// A real CUPS scheduler of the test's own: a temporary folder, a Unix socket
// and no network, with two queues whose device copies each job's bytes to a
// file: "test", raw, and "paged", a PDF printer whose text goes through the
// scheduler's text filter. Needs root and cupsd; whyUnavailable() says when
// either is missing, whyNoTextFilter() when "paged" cannot print. The
// scheduler is stopped and its folder removed on destruction.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zembranox::testing {

class PrivateCups {
public:
    // The raw queue, the filtered one, or no default destination.
    enum class Default { queue, filteredQueue, none };
    struct Options {
        Default destination = Default::queue;
        // The largest request, document included, that the scheduler takes;
        // 0 for no limit. Setting up a queue, its PPD included, needs under two
        // kilobytes.
        std::size_t requestLimit = 0;
        // Where the system keeps its filters and backends.
        std::filesystem::path systemServerBin = "/usr/lib/cups";
    };

    // The name of the backend that captures each job, one of the test's own.
    static constexpr const char* backendName = "zembranox-capture";

    // Empty when this process can run a scheduler, else the reason it cannot.
    static std::string whyUnavailable();
    static std::string whyNoTextFilter();

    // Starts the scheduler and adds the queue, as the default destination
    // unless told otherwise. Throws std::runtime_error, with the scheduler's
    // log, when it does not come up.
    PrivateCups() : PrivateCups(Options{}) {}
    explicit PrivateCups(const Options& options);
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::string socketPath() const;
    // "NAME=value" entries for a child process that is to print here: the
    // current environment with the spooler pointed at this scheduler.
    std::vector<std::string> environment() const;
    // Points libcups in this process at this scheduler.
    void useInThisProcess() const;

    // The raw or the filtered queue.
    void makeDefault(Default destination);
    // Stopping, starting, refusing and accepting are of the raw queue.
    void stopQueue();
    void startQueue();
    void rejectJobs();
    void acceptJobs();
    // SIGKILL: a scheduler that dies with jobs in flight.
    void killScheduler();
    // SIGSTOP, then SIGCONT: a scheduler that stops answering, then comes back.
    void freezeScheduler();
    void thawScheduler();

    // Jobs not yet completed, cancelled or aborted.
    int activeJobs() const;
    // The ipp_jstate_t of every job the scheduler knows, in job order.
    std::vector<int> jobStates() const;
    bool waitUntilNoActiveJobs(std::chrono::milliseconds timeout) const;
    // The bytes of each job the device received, in job order.
    std::vector<std::string> capturedJobs() const;
    // The scheduler's error log, for failure messages.
    std::string log() const;

private:
    void writeConfiguration(std::size_t requestLimit) const;
    void installBackend(const std::filesystem::path& systemServerBin) const;
    void startScheduler();
    void waitForSocket();
    void stopScheduler();
    void run(const std::vector<std::string>& command) const;

    std::filesystem::path folder_;
    pid_t scheduler_ = -1;
};

// Points libcups in this process at a socket nobody listens on.
void useNoSchedulerInThisProcess();

}  // namespace zembranox::testing

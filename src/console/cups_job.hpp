#pragma once
// One report as one job on the print spooler's default destination: created
// when the report starts, written as it goes, then finished or cancelled.
// Nothing half-sent is ever left in the queue.

#include <cups/cups.h>

#include <string>
#include <string_view>

namespace zembranox::console {

class CupsJob {
public:
    // Throws PrinterFailure, leaving nothing behind, when the spooler or its
    // default destination cannot take the job.
    CupsJob();
    // An unfinished job is cancelled.
    ~CupsJob();
    CupsJob(const CupsJob&) = delete;
    CupsJob& operator=(const CupsJob&) = delete;

    // Both throw PrinterFailure after cancelling the job.
    void write(std::string_view bytes);
    void finish();

private:
    void connect();
    void findDestination();
    void checkReady();
    std::string_view option(const char* name) const;
    void submit();
    // Cancel and let go of everything, then throw; with the spooler's reason.
    [[noreturn]] void fail(const std::string& message);
    [[noreturn]] void failWithReason(const char* what);
    void cancel() noexcept;
    void release() noexcept;

    http_t* http_ = nullptr;
    cups_dest_t* dest_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
    int jobId_ = 0;
};

}  // namespace zembranox::console

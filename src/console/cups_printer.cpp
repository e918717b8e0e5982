#include "console/cups_printer.hpp"

#include "console/cups_job.hpp"

#include <csignal>
#include <string>

namespace zembranox::console {

namespace {
constexpr std::string_view formFeed = "\x0c";
}

// A spooler that goes away mid-report must be a failed write, not SIGPIPE.
CupsPrinter::CupsPrinter() { std::signal(SIGPIPE, SIG_IGN); }

CupsPrinter::~CupsPrinter() = default;

void CupsPrinter::printLine(std::string_view text) {
    if (!job_) job_ = std::make_unique<CupsJob>();
    try {
        job_->write(std::string(text) + "\r\n");
        if (text == formFeed) {
            job_->finish();
            job_.reset();
        }
    } catch (...) {
        // Whatever broke the line, the report is over: its job goes.
        job_.reset();
        throw;
    }
}

void CupsPrinter::abandonDocument() { job_.reset(); }

}  // namespace zembranox::console

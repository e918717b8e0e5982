#include "console/cups_job.hpp"

#include "console/printer.hpp"

#include <string>

namespace zembranox::console {

namespace {
// A spooler that does not answer within this is as good as not running.
constexpr int connectTimeoutMs = 10000;

// Values of printer-state.
constexpr std::string_view printerStopped = "5";

http_t* connectToSpooler() {
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectTimeoutMs, nullptr);
}

bool succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_CONFLICTING; }
}  // namespace

CupsJob::CupsJob() {
    connect();
    findDestination();
    checkReady();
    submit();
}

CupsJob::~CupsJob() {
    cancel();
    release();
}

void CupsJob::connect() {
    http_ = connectToSpooler();
    if (http_ == nullptr) failWithReason("print spooler not running");
}

// Only the default destination is looked up: enumerating them all browses the
// network and can stall for seconds.
void CupsJob::findDestination() {
    dest_ = cupsGetNamedDest(http_, nullptr, nullptr);
    if (dest_ == nullptr) failWithReason("no default printer");
    info_ = cupsCopyDestInfo(http_, dest_);
    if (info_ == nullptr) failWithReason("printer not answering");
}

// A stopped queue takes jobs without a word and holds them, so its state is
// read before anything is sent. A queue that cannot take text would refuse the
// job only once the whole report had been sent.
void CupsJob::checkReady() {
    if (option("printer-state") == printerStopped) fail("printer stopped");
    if (option("printer-is-accepting-jobs") == "false") fail("printer not accepting jobs");
    if (!cupsCheckDestSupported(http_, dest_, info_, "document-format", CUPS_FORMAT_TEXT))
        fail("printer cannot print text");
}

std::string_view CupsJob::option(const char* name) const {
    const char* value = cupsGetOption(name, dest_->num_options, dest_->options);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// Plain text: a queue with a driver lays it out on the page, and a raw queue
// hands it to the device untouched, so there the bytes arrive as sent.
void CupsJob::submit() {
    if (!succeeded(cupsCreateDestJob(http_, dest_, info_, &jobId_, "ZEMBRANOX report", 0, nullptr)) || jobId_ <= 0)
        failWithReason("job refused");
    if (cupsStartDestDocument(http_, dest_, info_, jobId_, "report", CUPS_FORMAT_TEXT, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        failWithReason("job refused");
}

void CupsJob::write(std::string_view bytes) {
    if (http_ == nullptr) throw PrinterFailure("job already ended");
    if (cupsWriteRequestData(http_, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
        failWithReason("printer write failed");
}

void CupsJob::finish() {
    if (http_ == nullptr) throw PrinterFailure("job already ended");
    if (!succeeded(cupsFinishDestDocument(http_, dest_, info_))) failWithReason("job refused");
    jobId_ = 0;
    release();
}

void CupsJob::failWithReason(const char* what) { fail(std::string(what) + ": " + cupsLastErrorString()); }

void CupsJob::fail(const std::string& message) {
    cancel();
    release();
    throw PrinterFailure(message);
}

// The job's own connection may be stuck in the middle of a document, so the
// cancel goes over a fresh one. A spooler that is gone has nothing to cancel.
void CupsJob::cancel() noexcept {
    if (jobId_ <= 0 || dest_ == nullptr) return;
    httpClose(http_);
    http_ = connectToSpooler();
    if (http_ != nullptr) cupsCancelDestJob(http_, dest_, jobId_);
    jobId_ = 0;
}

void CupsJob::release() noexcept {
    cupsFreeDestInfo(info_);
    info_ = nullptr;
    cupsFreeDests(dest_ == nullptr ? 0 : 1, dest_);
    dest_ = nullptr;
    httpClose(http_);
    http_ = nullptr;
}

}  // namespace zembranox::console

#include "batch/progress.hpp"

namespace zembranox::batch {

namespace {
constexpr std::chrono::milliseconds interval{250};
}  // namespace

Progress::Progress(std::FILE* out, bool showLine, std::uint64_t totalBytes)
    : out_(out), showLine_(showLine), totalBytes_(totalBytes) {}

Progress::~Progress() { clearLine(); }

void Progress::clearLine() {
    if (!lineShown_) return;
    std::fputs("\r\x1b[K", out_);
    std::fflush(out_);
    lineShown_ = false;
}

void Progress::say(std::string_view lines) {
    clearLine();
    std::fwrite(lines.data(), 1, lines.size(), out_);
}

void Progress::rowsWritten(std::uint64_t rows, std::uint64_t bytesRead) {
    if (!showLine_) return;
    const Clock::time_point now = Clock::now();
    if (now - lastShown_ < interval) return;
    lastShown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(out_, "\r\x1b[K%llu rows, %.0f rows/s", static_cast<unsigned long long>(rows),
                 static_cast<double>(rows) / seconds);
    if (totalBytes_ > 0 && bytesRead > 0 && bytesRead <= totalBytes_) {
        const double left = seconds * static_cast<double>(totalBytes_ - bytesRead) / static_cast<double>(bytesRead);
        const long whole = static_cast<long>(left + 0.5);
        std::fprintf(out_, ", %ld:%02ld left", whole / 60, whole % 60);
    }
    std::fflush(out_);
    lineShown_ = true;
}

}  // namespace zembranox::batch

#pragma once
// What the user sees on standard error while a run goes on: what is said of
// rows, and, when standard error is a terminal, one line that
// keeps count of the rows, the rows per second and, when the size of the
// input is known, the time left.

#include "batch/row_pipeline.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace zembranox::batch {

class Progress final : public RunObserver {
public:
    // `totalBytes` 0: the size of the input is not known.
    Progress(std::FILE* out, bool showLine, std::uint64_t totalBytes);
    ~Progress() override;

    void say(std::string_view lines) override;
    void rowsWritten(std::uint64_t rows, std::uint64_t bytesRead) override;

private:
    void clearLine();

    using Clock = std::chrono::steady_clock;
    std::FILE* out_;
    bool showLine_;
    std::uint64_t totalBytes_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastShown_ = start_;
    bool lineShown_ = false;
};

}  // namespace zembranox::batch

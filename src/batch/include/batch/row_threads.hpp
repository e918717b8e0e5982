#pragma once
// The threads a run computes its rows on, made once for the whole run: each
// chunk's rows are handed out to them a few at a time, while the thread that
// started them goes on reading and writing. Making threads for every chunk
// would cost as much as computing a chunk of cheap rows.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zembranox::batch {

class RowThreads {
public:
    explicit RowThreads(int count);
    ~RowThreads();
    RowThreads(const RowThreads&) = delete;
    RowThreads& operator=(const RowThreads&) = delete;

    // Rows are taken a few at a time: fewer trips to the shared counter, and
    // still an even spread over the threads.
    static constexpr std::size_t rowsPerTake = 16;

    // Calls work(i) for every i below `count` on the threads, each taking
    // `perTake` at a time (0: rowsPerTake); returns at once.
    void start(std::size_t count, std::function<void(std::size_t)> work, std::size_t perTake = 0);
    // Whether every row of the last start is done.
    bool done() const { return done_.load(); }
    // Waits until it is; the first exception a row threw is thrown here.
    void wait();

private:
    void serve();
    void take();

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::function<void(std::size_t)> work_;
    std::size_t count_ = 0;
    std::size_t perTake_ = rowsPerTake;
    std::atomic<std::size_t> next_ = 0;
    std::size_t generation_ = 0;  // of the last start
    int busy_ = 0;                // threads still at the last start's rows
    std::atomic<bool> done_ = true;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_;
};

}  // namespace zembranox::batch

#include "records/parallel_analysis.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zembranox::records {

namespace {
class SharedWork {
public:
    SharedWork(std::size_t count, std::size_t perTake, const std::function<void(std::size_t, engine::Schedule&)>& work)
        : count_(count), perTake_(perTake), work_(work) {}

    void run() {
        auto schedule = std::make_unique<engine::Schedule>();
        try {
            for (;;) {
                const std::size_t first = next_.fetch_add(perTake_);
                if (first >= count_ || failed_.load()) return;
                const std::size_t last = std::min(count_, first + perTake_);
                for (std::size_t i = first; i < last; ++i) work_(i, *schedule);
            }
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
            failed_ = true;
        }
    }

    void rethrowFailure() const {
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    const std::size_t count_;
    const std::size_t perTake_;
    const std::function<void(std::size_t, engine::Schedule&)>& work_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> failed_{false};
    std::mutex mutex_;
    std::exception_ptr failure_;
};
}  // namespace

int defaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

void forEachInParallel(std::size_t count, int jobs,
                       const std::function<void(std::size_t index, engine::Schedule& schedule)>& work,
                       std::size_t perTake) {
    if (jobs <= 0) jobs = defaultJobs();
    perTake = std::max<std::size_t>(perTake, 1);
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(jobs), (count + perTake - 1) / perTake);
    SharedWork shared(count, perTake, work);
    if (threads <= 1) {
        shared.run();
    } else {
        std::vector<std::jthread> pool;
        pool.reserve(threads);
        for (std::size_t t = 0; t < threads; ++t) pool.emplace_back([&shared] { shared.run(); });
    }
    shared.rethrowFailure();
}

}  // namespace zembranox::records

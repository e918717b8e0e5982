#include "batch/row_threads.hpp"

#include <algorithm>
#include <utility>

namespace zembranox::batch {

RowThreads::RowThreads(int count) {
    for (int i = 0; i < std::max(count, 1); ++i) threads_.emplace_back([this] { serve(); });
}

RowThreads::~RowThreads() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
}

void RowThreads::start(std::size_t count, std::function<void(std::size_t)> work, std::size_t perTake) {
    {
        const std::lock_guard lock(mutex_);
        work_ = std::move(work);
        count_ = count;
        perTake_ = perTake == 0 ? rowsPerTake : perTake;
        next_ = 0;
        ++generation_;
        busy_ = static_cast<int>(threads_.size());
        done_ = false;
    }
    wake_.notify_all();
}

void RowThreads::wait() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void RowThreads::serve() {
    std::size_t served = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != served; });
            if (stopping_) return;
            served = generation_;
        }
        take();
        const std::lock_guard lock(mutex_);
        if (--busy_ == 0) {
            done_ = true;
            finished_.notify_all();
        }
    }
}

// Once a row has failed, the rest are left: the run ends with the failure.
void RowThreads::take() {
    try {
        for (;;) {
            const std::size_t first = next_.fetch_add(perTake_);
            if (first >= count_) return;
            for (std::size_t i = first; i < std::min(count_, first + perTake_); ++i) work_(i);
        }
    } catch (...) {
        const std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
        next_ = count_;
    }
}

}  // namespace zembranox::batch

#pragma once
// Many loans on several threads: each thread brings its own schedule, so the
// threads share nothing but the index of the next loan to take.

#include "engine/annual/schedule.hpp"

#include <cstddef>
#include <functional>

namespace zembranox::records {

// The number of threads a caller gets when it names none: one per core.
int defaultJobs();

// Calls work(index, schedule) once for every index below `count`, on up to
// `jobs` threads (0 for defaultJobs()); returns when all are done. The first
// exception thrown by `work` is rethrown here once the threads have stopped.
// A thread takes `perTake` indices at a time: a few loans, for fewer trips to
// the shared counter with still an even spread; one, for work of milliseconds.
inline constexpr std::size_t loansPerTake = 16;
void forEachInParallel(std::size_t count, int jobs,
                       const std::function<void(std::size_t index, engine::Schedule& schedule)>& work,
                       std::size_t perTake = loansPerTake);

}  // namespace zembranox::records

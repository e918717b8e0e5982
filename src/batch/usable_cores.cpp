#include "batch/usable_cores.hpp"

#include "records/parallel_analysis.hpp"

#include <sched.h>

namespace zembranox::batch {

int usableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) != 0) return records::defaultJobs();
    const int count = CPU_COUNT(&cores);
    return count > 0 ? count : 1;
}

}  // namespace zembranox::batch

// bench/process_cpu.h: the CPU time of the whole process, the driver's rasteriser threads among its threads,
// which a loaded machine stretches far less than the wall time.
#pragma once

#include <time.h>

namespace vgbench {

inline double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace vgbench

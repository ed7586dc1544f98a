#pragma once
// The clocks the window benchmarks read: the wall's, a thread's and the whole process's CPU time.
#include <sys/resource.h>
#include <time.h>

namespace bench {

/// Seconds on `clock` (CLOCK_MONOTONIC, CLOCK_THREAD_CPUTIME_ID, ...).
inline double ClockSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/// CPU seconds of the whole process, every thread's, user and system.
inline double ProcessCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto s = [](timeval t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
    return s(use.ru_utime) + s(use.ru_stime);
}

}  // namespace bench

// What the start-up probes print once their window's first paint is on the
// screen: the wall-clock time in nanoseconds (CLOCK_REALTIME, the clock the
// launching shell reads) and the CPU time the process used to that point in
// microseconds, user and system together, on one line of standard output.
#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

inline void PrintStartStamp() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    const long long cpuMicroseconds =
        (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000LL +
        usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::printf("%lld %lld\n", nanoseconds, cpuMicroseconds);
    std::fflush(stdout);
}

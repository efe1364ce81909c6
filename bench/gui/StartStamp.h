// What the start-up probes print once their window's first paint is on the
// screen, on one line of standard output: the wall-clock time in nanoseconds
// (CLOCK_REALTIME, the clock the launching shell reads), the CPU time the
// process used to that point in microseconds (user and system together), and
// the same two for a stretch within that does not count (0 0 when none).
#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

// A reading of both clocks, or a span between two readings.
struct StartClock {
    long long nanoseconds = 0;      // wall clock
    long long cpuMicroseconds = 0;  // user and system time of the process

    static StartClock Now() {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        StartClock clock;
        clock.nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        clock.cpuMicroseconds =
            (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000LL +
            usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
        return clock;
    }
};

inline StartClock operator-(const StartClock& later, const StartClock& earlier) {
    return {later.nanoseconds - earlier.nanoseconds,
            later.cpuMicroseconds - earlier.cpuMicroseconds};
}

// Prints the stamp: now, then `excluded`, a stretch that does not count.
inline void PrintStartStamp(const StartClock& excluded = {}) {
    const StartClock stamp = StartClock::Now();
    std::printf("%lld %lld %lld %lld\n", stamp.nanoseconds, stamp.cpuMicroseconds,
                excluded.nanoseconds, excluded.cpuMicroseconds);
    std::fflush(stdout);
}

// The most memory the process has held so far, for the benchmarks' counters.
#pragma once

#include <sys/resource.h>

inline double PeakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

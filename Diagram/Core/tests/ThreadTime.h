#pragma once

#include <ctime>

// The processor time the calling thread has used, in milliseconds. Timing ratios are taken on it
// rather than on the wall clock, so that other work on a loaded machine, which holds the thread
// off its core, counts in neither of the two.
inline double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

#pragma once

// Steady tick counts and sleeps of the calling thread.

#include "vkCore/vkString/vkString.h"

namespace Velkor
{
class CTimeHelper
{
public:
    // The steady clock in nanoseconds.
    static unsigned long long GetTickCount64();
    // The steady clock in milliseconds.
    static unsigned long long GetTickCountMs64();
    static XString GetTickCount64AsString();

    // Sleep at least the span (an interruption point of Boost threads); 0 returns at once.
    static void Sleep(unsigned long miliseconds);
    static void SleepMicro(unsigned long microseconds);
    static void SleepNano(unsigned long nanoseconds);

    CTimeHelper() = delete;
};
} // namespace Velkor

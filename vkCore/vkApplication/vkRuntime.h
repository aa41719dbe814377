#pragma once

// The build's version, the debugger-output trait, random numbers in a range and the guard
// against re-entering work on one object.

#include "vkCore/vkDebug/noCopy.h"

#include <set>
#include <wchar.h>

// "1.1.3.56" and "2020-04-07".
const char* VkApplicationVersion();
const char* VkApplicationReleaseDate();

// A value from low up to high (both included), from the C library's rand().
double fRand(double low, double high);

namespace Velkor
{
namespace debug_trait_impl
{
// The debugger output; there is none on this platform, so both write nothing.
void OutputDebugStringImplA(const char* text);
void OutputDebugStringImplW(const wchar_t* text);
} // namespace debug_trait_impl

// Keeps work from running again for an object it is already working on:
//   CSelfRecursiveGuard guard(m_inWork, this);
//   if (!guard.TestLockAndLockIfPossible()) return;
// The set belongs to one thread's work; it is not locked.
class CSelfRecursiveGuard
{
public:
    CSelfRecursiveGuard(std::set<void*>& inWork, void* key) : m_inWork(inWork), m_locked(false), m_key(key) {}
    VK_NO_COPY(CSelfRecursiveGuard);
    ~CSelfRecursiveGuard()
    {
        if (m_locked)
            m_inWork.erase(m_key);
    }

    // False when the key is already in work (also for a second call on an entered guard).
    bool TestLockAndLockIfPossible()
    {
        if (m_inWork.count(m_key))
            return false;
        m_inWork.insert(m_key);
        m_locked = true;
        return true;
    }

private:
    std::set<void*>& m_inWork;
    bool m_locked;
    void* m_key;
};

} // namespace Velkor

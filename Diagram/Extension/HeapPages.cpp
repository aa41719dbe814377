/*
 * Trims glibc's free heap pages when the resident size, read from /proc/self/statm at intervals,
 * has outgrown its baseline by more than the step.
 */
#include "Diagram/Extension/HeapPages.h"

#include <cstdio>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Diagram
{
namespace Extension
{
size_t CHeapPages::ResidentBytes()
{
    unsigned long long total = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    int const read = std::fscanf(statm, "%llu %llu", &total, &resident);
    std::fclose(statm);
    long const page = ::sysconf(_SC_PAGESIZE);
    return read == 2 && page > 0 ? static_cast<size_t>(resident) * static_cast<size_t>(page) : 0;
}

void CHeapPages::GiveBack()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
    // Measured after the trim, so the baseline is what trimming could not release.
    m_residentAfter = ResidentBytes();
}

void CHeapPages::Drawn()
{
    if (++m_calls % 256 != 0)
        return;
    size_t const resident = ResidentBytes();
    // An unreadable size is 0 and never passes this test.
    if (resident > m_residentAfter + m_step)
        GiveBack();
}
} // namespace Extension
} // namespace Diagram

#pragma once

#include <cstdint>

namespace Velkor
{
namespace Synchronization
{

// An exclusive-access gate from an atomic claim counter and a permit count. No constructor:
// zero-filled memory (also memory shared between processes) is a free gate. A holder must not
// enter again.
struct CBenaphoreSingleObject
{
    std::int64_t m_claims;
    std::uint32_t m_permits;

    void WaitForExclusiveAccess();
    void UnlockExclusiveAccess();
};

} // namespace Synchronization
} // namespace Velkor

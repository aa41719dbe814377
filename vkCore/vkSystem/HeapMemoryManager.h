#pragma once

// A process-wide pool of buffers by power-of-two size classes ("levels"): level L holds
// 2^(L+6) usable bytes, from 64 bytes (level 0) to 1 GiB (level 24). Freed buffers go to their
// level's free list and are handed out again; only FlushMemoryBuffers gives memory back.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

#include <cstddef>
#include <cstdint>

namespace Velkor
{

// The header in front of every buffer, in one malloc block with the usable space.
struct stMemoryBlockInfo
{
    std::int8_t m_level;
    std::uint8_t m_used; // non-zero while handed out
    stMemoryBlockInfo* m_next;
};

class CHeapMemoryManager
{
public:
    static constexpr int s_largestLevel = 24;

    // The process's manager, made at the first call (before other threads use it), never destroyed.
    static CHeapMemoryManager& Instance();

    CHeapMemoryManager();
    VK_NO_COPY(CHeapMemoryManager);
    // Gives the listed blocks back; buffers still handed out must not be freed afterwards.
    ~CHeapMemoryManager();

    // At least size usable bytes (null for 0); above 1 GiB raises.
    void* AllocateBuffer(std::size_t size);
    // Lists the buffer for reuse; null does nothing.
    void FreeBuffer(void* buffer);
    // A new buffer with the old contents (as much as fits), the old one freed; null for a
    // null buffer, and for size 0 after freeing the old one.
    void* ReallocateBuffer(void* buffer, std::size_t newSize);
    // Gives every listed block back to the system; handed-out buffers stay valid.
    void FlushMemoryBuffers();

    stMemoryBlockInfo* PopIfExists(std::int8_t level);
    void Push(std::int8_t level, stMemoryBlockInfo* block);

    // The level of a request: the smallest L with size <= 2^(L+6) (may lie above 24).
    static int GetLevelOfSize(std::size_t size);
    static std::size_t GetSizeOfLevel(int level) { return std::size_t(64) << level; }
    static stMemoryBlockInfo* GetBlockInfo(void* buffer);

private:
    static bool IsListedLevel(int level) { return level >= 0 && level <= s_largestLevel; }

    stMemoryBlockInfo* m_freeLists[s_largestLevel + 1];
    Synchronization::CMutexLock m_lock;
};

// The base-2 logarithm.
double Log2(double value);

} // namespace Velkor

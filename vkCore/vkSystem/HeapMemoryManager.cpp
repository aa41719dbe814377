#include "vkCore/vkSystem/HeapMemoryManager.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Velkor
{
namespace
{
void* UsableSpace(stMemoryBlockInfo* block)
{
    return reinterpret_cast<char*>(block) + sizeof(stMemoryBlockInfo);
}

// A new block of the level from the system, its header set.
stMemoryBlockInfo* CreateMemoryBlock(int level)
{
    void* memory = std::malloc(sizeof(stMemoryBlockInfo) + CHeapMemoryManager::GetSizeOfLevel(level));
    if (!memory)
        VK_THROW_EXCEPTION_MSG("Integrity error. pData in CleanMemory can't be nullptr");
    stMemoryBlockInfo* block = static_cast<stMemoryBlockInfo*>(memory);
    block->m_next = nullptr;
    block->m_level = static_cast<std::int8_t>(level);
    block->m_used = 0;
    return block;
}
} // namespace

CHeapMemoryManager& CHeapMemoryManager::Instance()
{
    static CHeapMemoryManager* instance = new CHeapMemoryManager();
    return *instance;
}

CHeapMemoryManager::CHeapMemoryManager()
{
    for (stMemoryBlockInfo*& head : m_freeLists)
        head = nullptr;
}

CHeapMemoryManager::~CHeapMemoryManager()
{
    FlushMemoryBuffers();
}

int CHeapMemoryManager::GetLevelOfSize(std::size_t size)
{
    int level = 0;
    while (level < 64 - 6 && GetSizeOfLevel(level) < size)
        ++level;
    return level;
}

stMemoryBlockInfo* CHeapMemoryManager::GetBlockInfo(void* buffer)
{
    return reinterpret_cast<stMemoryBlockInfo*>(static_cast<char*>(buffer) - sizeof(stMemoryBlockInfo));
}

void* CHeapMemoryManager::AllocateBuffer(std::size_t size)
{
    if (size == 0)
        return nullptr;
    const int level = GetLevelOfSize(size);
    if (level > s_largestLevel)
    {
        if (g_customAssertHandler)
            Debug::ReportFailedCheck("AllocateBuffer", __FILE__, __LINE__);
        VK_THROW_EXCEPTION_MSG("Velkor::MemoryManager fatal error. Required string size can't be allocated in "
                               "current MemoryManager configuration. Required %d B = %d level. Maximum level %d",
                               size, level, s_largestLevel);
    }
    stMemoryBlockInfo* block = PopIfExists(static_cast<std::int8_t>(level));
    if (!block)
        block = CreateMemoryBlock(level);
    VK_CHECK(block->m_used == 0, "AllocateBuffer");
    block->m_used = 1;
    return UsableSpace(block);
}

void CHeapMemoryManager::FreeBuffer(void* buffer)
{
    if (!buffer)
        return;
    stMemoryBlockInfo* block = GetBlockInfo(buffer);
    if (!VK_CHECK(block->m_used != 0, "FreeBuffer"))
        return; // freed twice: listing it again would hand it out twice
    block->m_used = 0;
    Push(block->m_level, block);
}

void* CHeapMemoryManager::ReallocateBuffer(void* buffer, std::size_t newSize)
{
    if (!buffer)
        return nullptr;
    if (newSize == 0)
    {
        FreeBuffer(buffer);
        return nullptr;
    }
    void* target = AllocateBuffer(newSize);
    const std::size_t oldSize = GetSizeOfLevel(GetBlockInfo(buffer)->m_level);
    std::memcpy(target, buffer, oldSize < newSize ? oldSize : newSize);
    FreeBuffer(buffer);
    return target;
}

void CHeapMemoryManager::FlushMemoryBuffers()
{
    stMemoryBlockInfo* lists[s_largestLevel + 1];
    {
        Synchronization::CMutexLockGuard guard(m_lock);
        for (int level = 0; level <= s_largestLevel; ++level)
        {
            lists[level] = m_freeLists[level];
            m_freeLists[level] = nullptr;
        }
    }
    bool listedInUse = false;
    for (stMemoryBlockInfo* block : lists)
        while (block)
        {
            stMemoryBlockInfo* next = block->m_next;
            if (block->m_used)
                listedInUse = true; // someone holds it: left alone rather than freed under them
            else
                std::free(block);
            block = next;
        }
    VK_CHECK(!listedInUse, "FlushMemoryBuffers");
}

stMemoryBlockInfo* CHeapMemoryManager::PopIfExists(std::int8_t level)
{
    if (!VK_CHECK(IsListedLevel(level), "PopIfExists"))
        return nullptr;
    stMemoryBlockInfo* block = nullptr;
    {
        Synchronization::CMutexLockGuard guard(m_lock);
        block = m_freeLists[level];
        if (block)
            m_freeLists[level] = block->m_next;
    }
    if (block)
    {
        block->m_next = nullptr;
        block->m_level = level;
        block->m_used = 0;
    }
    return block;
}

void CHeapMemoryManager::Push(std::int8_t level, stMemoryBlockInfo* block)
{
    if (!VK_CHECK(block != nullptr, "Push") || !VK_CHECK(IsListedLevel(level), "Push"))
        return;
    Synchronization::CMutexLockGuard guard(m_lock);
    block->m_next = m_freeLists[level];
    m_freeLists[level] = block;
}

double Log2(double value)
{
    return std::log(value) / std::log(2.0);
}

} // namespace Velkor

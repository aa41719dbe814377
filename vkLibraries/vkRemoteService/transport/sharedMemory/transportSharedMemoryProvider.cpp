#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryProvider.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace Velkor
{
namespace RemoteService
{
namespace
{
struct stLocalProviderData
{
    struct stEntry
    {
        void* memory;
        long long references;
    };
    Synchronization::CMutexLock lock;
    std::map<XString, stEntry> blocks;
};
} // namespace

stLocalProviderData g_transportSharedMemoryProviderLocalInnerData;

namespace
{
void InitializeHeader(stCommonMemorySharedBlock& header, const XString& name, std::uint32_t capacity,
                      std::uint32_t dataOffset)
{
    std::memcpy(header.magic, "VKC", 3);
    header.dataOffset = 0;
    header.length = 0;
    header.capacity = capacity;
    std::memcpy(header.name, name.GetString(), name.GetLength());
    header.name[name.GetLength()] = '\0';
    header.dataOffset = dataOffset;
}

void CheckName(const XString& name)
{
    if (name.IsNullOrEmpty() || name.GetLength() > stCommonMemorySharedBlock::kMaxNameLength)
        VK_THROW_EXCEPTION_MSG("Invalid shared memory block name [%ts]: 1 to %d characters expected", name,
                               static_cast<int>(stCommonMemorySharedBlock::kMaxNameLength));
}

void CheckBlock(std::uint8_t check)
{
    if (check != kMemoryBlockCheck)
        VK_THROW_EXCEPTION_MSG("Error opening remote struct. Crc value is [%d] instead of 42", static_cast<int>(check));
}

XString NameOf(const stCommonMemorySharedBlock& header)
{
    return XString(header.name, strnlen(header.name, sizeof(header.name)));
}
} // namespace

stConnectionMemorySharedBlock* CTransportSharedMemoryProvider::AllocateConnectionSharedBlock(XString name)
{
    CheckName(name);
    const auto allocated = AllocateSharedBlock(name, sizeof(stConnectionMemorySharedBlock));
    auto* block = static_cast<stConnectionMemorySharedBlock*>(allocated.first);
    if (allocated.second)
    {
        InitializeHeader(block->header, name, 0, sizeof(stConnectionMemorySharedBlock));
        std::memset(static_cast<void*>(&block->serverWakeUp), 0, sizeof(block->serverWakeUp));
        __atomic_store_n(&block->check, kMemoryBlockCheck, __ATOMIC_RELEASE);
    }
    CheckBlock(__atomic_load_n(&block->check, __ATOMIC_ACQUIRE));
    return block;
}

void CTransportSharedMemoryProvider::DeallocateConnectionSharedBlock(stConnectionMemorySharedBlock* block)
{
    if (!block)
        return;
    if (!DeallocateSharedBlock(NameOf(block->header), block))
        return;
    block->serverWakeUp.condition.~spin_condition();
    FreeAllocatedMemory(block);
}

stChannelMemorySharedBlock* CTransportSharedMemoryProvider::AllocateChannelSharedBlock(XString name,
                                                                                       unsigned long capacity)
{
    CheckName(name);
    const auto allocated = AllocateSharedBlock(name, sizeof(stChannelMemorySharedBlock) + capacity);
    auto* block = static_cast<stChannelMemorySharedBlock*>(allocated.first);
    if (allocated.second)
    {
        InitializeHeader(block->header, name, static_cast<std::uint32_t>(capacity), sizeof(stChannelMemorySharedBlock));
        block->state = ChannelIdle;
        block->inProcess = 0;
        block->type = 0;
        block->lock.m_claims = 0;
        __atomic_store_n(&block->lock.m_permits, 0u, __ATOMIC_SEQ_CST);
        for (stMemorySharedEvent* event :
             {&block->clientDataReady, &block->serverDataReady, &block->clientDataReceived, &block->serverDataReceived})
            std::memset(static_cast<void*>(event), 0, sizeof(*event));
        __atomic_store_n(&block->check, kMemoryBlockCheck, __ATOMIC_RELEASE);
    }
    CheckBlock(__atomic_load_n(&block->check, __ATOMIC_ACQUIRE));
    return block;
}

void CTransportSharedMemoryProvider::DeallocateChannelSharedBlock(stChannelMemorySharedBlock* block)
{
    if (!block)
        return;
    if (!DeallocateSharedBlock(NameOf(block->header), block))
        return;
    for (stMemorySharedEvent* event :
         {&block->serverDataReceived, &block->clientDataReceived, &block->serverDataReady, &block->clientDataReady})
        event->condition.~spin_condition();
    FreeAllocatedMemory(block);
}

long CTransportSharedMemoryProviderLocal::GetOpenedChannelsCount() const
{
    Synchronization::CMutexLockGuard guard(g_transportSharedMemoryProviderLocalInnerData.lock);
    return static_cast<long>(g_transportSharedMemoryProviderLocalInnerData.blocks.size());
}

std::pair<void*, bool> CTransportSharedMemoryProviderLocal::AllocateSharedBlock(XString name, unsigned long size)
{
    stLocalProviderData& data = g_transportSharedMemoryProviderLocalInnerData;
    Synchronization::CMutexLockGuard guard(data.lock);
    const auto found = data.blocks.find(name);
    if (found != data.blocks.end())
    {
        ++found->second.references;
        return std::make_pair(found->second.memory, false);
    }
    void* memory = std::malloc(size);
    if (!memory)
        VK_THROW_EXCEPTION_MSG("Can't allocate %lu bytes for shared memory block [%ts]", size, name);
    data.blocks[name] = stLocalProviderData::stEntry{memory, 1};
    return std::make_pair(memory, true);
}

bool CTransportSharedMemoryProviderLocal::DeallocateSharedBlock(XString name, void*)
{
    stLocalProviderData& data = g_transportSharedMemoryProviderLocalInnerData;
    Synchronization::CMutexLockGuard guard(data.lock);
    const auto found = data.blocks.find(name);
    if (found == data.blocks.end())
        return false;
    if (--found->second.references > 0)
        return false;
    data.blocks.erase(found);
    return true;
}

void CTransportSharedMemoryProviderLocal::FreeAllocatedMemory(void* memory)
{
    std::free(memory);
}

void* CTransportSharedMemoryProviderLocal::GetSharedData()
{
    return &g_transportSharedMemoryProviderLocalInnerData;
}

void CTransportSharedMemoryProviderLocal::DebugCheckAllMemoryReleased()
{
    stLocalProviderData& data = g_transportSharedMemoryProviderLocalInnerData;
    Synchronization::CMutexLockGuard guard(data.lock);
    if (data.blocks.empty() || !IsChannelActive(MessageCenter::g_channelMessage))
        return;
    VK_TRACE(MessageCenter::g_channelMessage, "WARNING: CTransportSharedMemoryProviderLocal isn't empty!\n");
    for (const auto& entry : data.blocks)
        VK_TRACE(MessageCenter::g_channelMessage, "Memory with name [%ts], [%p] with counter set to [%d]\n",
                 entry.first, entry.second.memory, static_cast<long>(entry.second.references));
}
} // namespace RemoteService
} // namespace Velkor

#pragma once

// What a shared-memory channel reaches: its owning transport and the keeper of named blocks.

#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryBlock.h"
#include "vkCore/vkString/vkString.h"

#include <utility>

namespace Velkor
{
namespace RemoteService
{
class IMemoryProvider
{
public:
    virtual ~IMemoryProvider() = default;
    virtual stConnectionMemorySharedBlock* AllocateConnectionSharedBlock(XString name) = 0;
    virtual void DeallocateConnectionSharedBlock(stConnectionMemorySharedBlock* block) = 0;
    virtual stChannelMemorySharedBlock* AllocateChannelSharedBlock(XString name, unsigned long capacity) = 0;
    virtual void DeallocateChannelSharedBlock(stChannelMemorySharedBlock* block) = 0;
    virtual long GetOpenedChannelsCount() const = 0;
    // The memory and whether this call created it.
    virtual std::pair<void*, bool> AllocateSharedBlock(XString name, unsigned long size) = 0;
    // True when the last user of the name let go.
    virtual bool DeallocateSharedBlock(XString name, void* memory) = 0;
    virtual void FreeAllocatedMemory(void* memory) = 0;
};

class IMemoryTransport
{
public:
    virtual ~IMemoryTransport() = default;
    virtual IMemoryProvider* GetMemoryProvider() { return m_provider; }
    // The defaults raise "Not implemented".
    virtual XString onGenerateUniqueChanelId() const;
    virtual XString onProceedRequest(XString request) const;
    virtual void onClientConnected(XString id) const;

    unsigned long long m_connectionTimeout = 10000;
    unsigned long long m_dataTimeout = 10000;
    IMemoryProvider* m_provider = nullptr;
};
} // namespace RemoteService
} // namespace Velkor

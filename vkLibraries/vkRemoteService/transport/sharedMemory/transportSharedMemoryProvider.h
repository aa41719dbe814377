#pragma once

// Typed allocation of the blocks, which writes and checks their headers, and the provider that
// keeps the named blocks in the memory of this process.

#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryInterfaces.h"

namespace Velkor
{
namespace RemoteService
{
class CTransportSharedMemoryProvider : public IMemoryProvider
{
public:
    // Raise on a name over 126 characters and on a block whose check byte is not 42.
    stConnectionMemorySharedBlock* AllocateConnectionSharedBlock(XString name) override;
    void DeallocateConnectionSharedBlock(stConnectionMemorySharedBlock* block) override;
    stChannelMemorySharedBlock* AllocateChannelSharedBlock(XString name, unsigned long capacity) override;
    void DeallocateChannelSharedBlock(stChannelMemorySharedBlock* block) override;
};

class CTransportSharedMemoryProviderLocal : public CTransportSharedMemoryProvider
{
public:
    long GetOpenedChannelsCount() const override;
    // Raises when the memory cannot be had.
    std::pair<void*, bool> AllocateSharedBlock(XString name, unsigned long size) override;
    bool DeallocateSharedBlock(XString name, void* memory) override;
    void FreeAllocatedMemory(void* memory) override;
    void* GetSharedData();
    void DebugCheckAllMemoryReleased();
};
} // namespace RemoteService
} // namespace Velkor

#pragma once

// The named memory blocks of the shared-memory transport, laid out at fixed offsets, and the
// event record through which the two sides of a channel wake each other.

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/events/benaphore.h"

#include <boost/interprocess/sync/spin/condition.hpp>
#include <boost/interprocess/sync/spin/mutex.hpp>

#include <cstddef>
#include <cstdint>

namespace Velkor
{
namespace RemoteService
{
// Idle when zero-filled; never constructed.
struct stMemorySharedEvent
{
    static constexpr unsigned long kInfinite = ~0UL;

    std::uint8_t signalled;
    std::uint8_t padding[3];
    boost::interprocess::ipcdetail::spin_mutex mutex;
    boost::interprocess::ipcdetail::spin_condition condition;

    void Notify();
    // True once the flag is set (cleared with reset); false when the time-out passed.
    bool Wait(bool reset, unsigned long timeoutMs);
    bool IsSet();
};

struct stCommonMemorySharedBlock
{
    static constexpr std::size_t kMaxNameLength = 126;

    char magic[3];
    char name[129];
    std::uint32_t dataOffset;
    std::uint32_t capacity;
    std::uint32_t length;
};

struct stConnectionMemorySharedBlock
{
    stCommonMemorySharedBlock header;
    stMemorySharedEvent serverWakeUp;
    std::uint8_t check;
    std::uint8_t padding[3];
};

struct stChannelMemorySharedBlock
{
    stCommonMemorySharedBlock header;
    std::uint32_t state;
    std::uint8_t inProcess;
    char type;
    std::uint8_t padding[2];
    Synchronization::CBenaphoreSingleObject lock;
    stMemorySharedEvent clientDataReady;
    stMemorySharedEvent serverDataReady;
    stMemorySharedEvent clientDataReceived;
    stMemorySharedEvent serverDataReceived;
    std::uint8_t check;
    std::uint8_t padding2[7];

    char* Data() { return reinterpret_cast<char*>(this) + header.dataOffset; }
};

constexpr std::uint8_t kMemoryBlockCheck = 42;
constexpr std::uint32_t kChannelCapacity = 1024;

enum TenmChannelState : std::uint32_t
{
    ChannelIdle = 0,
    ChannelReady = 1,
    ChannelMore = 2,
    ChannelBusy = 3,
    ChannelDisconnected = 4,
};

static_assert(sizeof(boost::interprocess::ipcdetail::spin_mutex) == 4, "the event's mutex takes 4 bytes");
static_assert(sizeof(boost::interprocess::ipcdetail::spin_condition) == 12, "the event's condition takes 12 bytes");
static_assert(sizeof(Synchronization::CBenaphoreSingleObject) == 16, "the channel lock takes 16 bytes");
static_assert(offsetof(stMemorySharedEvent, signalled) == 0, "event layout");
static_assert(offsetof(stMemorySharedEvent, mutex) == 4, "event layout");
static_assert(offsetof(stMemorySharedEvent, condition) == 8, "event layout");
static_assert(sizeof(stMemorySharedEvent) == 20, "event layout");
static_assert(offsetof(stCommonMemorySharedBlock, magic) == 0, "header layout");
static_assert(offsetof(stCommonMemorySharedBlock, name) == 3, "header layout");
static_assert(offsetof(stCommonMemorySharedBlock, dataOffset) == 132, "header layout");
static_assert(offsetof(stCommonMemorySharedBlock, capacity) == 136, "header layout");
static_assert(offsetof(stCommonMemorySharedBlock, length) == 140, "header layout");
static_assert(sizeof(stCommonMemorySharedBlock) == 144, "header layout");
static_assert(offsetof(stConnectionMemorySharedBlock, serverWakeUp) == 144, "connection block layout");
static_assert(offsetof(stConnectionMemorySharedBlock, check) == 164, "connection block layout");
static_assert(sizeof(stConnectionMemorySharedBlock) == 168, "connection block layout");
static_assert(offsetof(stChannelMemorySharedBlock, state) == 144, "channel block layout");
static_assert(offsetof(stChannelMemorySharedBlock, inProcess) == 148, "channel block layout");
static_assert(offsetof(stChannelMemorySharedBlock, type) == 149, "channel block layout");
static_assert(offsetof(stChannelMemorySharedBlock, lock) == 152, "channel block layout");
static_assert(offsetof(stChannelMemorySharedBlock, clientDataReady) == 168, "channel block layout");
static_assert(offsetof(stChannelMemorySharedBlock, serverDataReady) == 188, "channel block layout");
static_assert(offsetof(stChannelMemorySharedBlock, clientDataReceived) == 208, "channel block layout");
static_assert(offsetof(stChannelMemorySharedBlock, serverDataReceived) == 228, "channel block layout");
static_assert(offsetof(stChannelMemorySharedBlock, check) == 248, "channel block layout");
static_assert(sizeof(stChannelMemorySharedBlock) == 256, "channel block layout");

// Thrown default-constructed, without a message.
class CTransportSharedMemoryExceptionBase : public CException
{
};
class CTransportSharedMemoryConnectionTimeoutException : public CTransportSharedMemoryExceptionBase
{
};
class CTransportSharedMemoryDataTimeoutException : public CTransportSharedMemoryExceptionBase
{
};
} // namespace RemoteService
} // namespace Velkor

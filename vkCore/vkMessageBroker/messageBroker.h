#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkMessageBroker/messageBrokerInterfaces.h"
#include "vkCore/vkMessageBroker/messageBrokerStorage.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLockReadersWriter.h"

#include <cstddef>
#include <cstdint>

namespace Velkor
{
namespace MessageBroker
{

// A queue entry: a callback with its data, or a demand reply.
struct stMessageBrokerEvent
{
    IMessageCallback* m_callback = nullptr;
    IEventData* m_data = nullptr;
    IDemandEventPure* m_demand = nullptr;

    bool IsEmpty() const { return !m_callback && !m_demand; }
    void ChangeRunningCounter(bool increment) const
    {
        if (m_callback)
            m_callback->ChangeRunningCounter(increment);
    }
};

// Delivers typed events from senders to registered callbacks, at once on the sender's thread or
// through a queue that the handler threads work off (first in, first out).
class CMessageBroker : public IMessageBroker, public Private::IMessageBrokerPrivate
{
public:
    CMessageBroker();
    ~CMessageBroker() override;
    VK_NO_COPY(CMessageBroker);

    void UnregisterCallback(const IMessageCallback* callback) override;
    void UnregisterAllCallbacks() override;
    std::uint64_t SendEvent(IEventData* data) override;
    IMessageCallback* RegisterCallback(long long type, IMessageCallback* callback) override;

    void NotifyAsynchronousEvent(const IMessageCallback* callback, IEventData* data) override;
    void NotifyDemandReply(IDemandEventPure* demand) override;

    stMessageBrokerEvent WaitForEvent(unsigned long milliseconds);
    bool ProceedEvent(const stMessageBrokerEvent& entry);
    bool WaitAndProceedOneEvent(unsigned long milliseconds);
    void WaitUntilEventsAvailable();

    void StartAsynchronouHandler(unsigned long count);
    void RestartAsynchronouHandler(unsigned long count);
    void StopAsynchronousHandler();
    void StartDelayedAsynchronousHandler(unsigned long count);
    void CheckAndRunDelayedAsynchronousThreadsStart();
    bool IsAsynchronousHandlerRunning() const;

    void DebugShowData();
    void DebugListAllRegisteredCallbacks();

    size_t GetQueueSize();

private:
    struct stPrivate;
    stPrivate* m_private;
    Synchronization::CMutexReadersWriterLock m_registryLock;
    TMessageBrokerStorage3* m_registry;
};

} // namespace MessageBroker
} // namespace Velkor

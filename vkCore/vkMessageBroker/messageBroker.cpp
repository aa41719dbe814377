#include "vkCore/vkMessageBroker/messageBroker.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageBroker/messageBrokerThreads.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkParalelExecution/events/eventFlag.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include <list>
#include <map>
#include <vector>

namespace Velkor
{
namespace MessageBroker
{

using Synchronization::CMutexLockGuard;

struct CMessageBroker::stPrivate
{
    explicit stPrivate(CMessageBroker& broker) : m_threads(broker) {}

    Synchronization::CMutexLock m_startLock;
    std::map<XString, long long> m_messageTypes;
    std::list<stMessageBrokerEvent> m_queue;
    Synchronization::CEventFlag m_queueSignal;
    Synchronization::CMutexLock m_queueLock;
    std::atomic<std::int64_t> m_running{0};
    CMessageBrokerThreads m_threads;
    std::atomic<unsigned long> m_pendingStart{0};
    TMessageBrokerStorage3 m_registry;
};

namespace
{
// Holds the registry lock in one mode until the scope ends or Release is called.
class CRegistryHold
{
public:
    CRegistryHold(Synchronization::CMutexReadersWriterLock& lock, Synchronization::EnmLockType type)
        : m_lock(lock), m_type(type)
    {
        m_lock.Lock(m_type);
    }
    ~CRegistryHold() { Release(); }
    void Release()
    {
        if (m_held)
        {
            m_held = false;
            m_lock.Unlock(m_type);
        }
    }

private:
    Synchronization::CMutexReadersWriterLock& m_lock;
    Synchronization::EnmLockType m_type;
    bool m_held = true;
};

const char* CallbackTypeName(EventCallbackType type)
{
    switch (type)
    {
    case Message: return "Message";
    case Request: return "Request";
    case Demand: return "Demand";
    }
    return "";
}
} // namespace

CMessageBroker::CMessageBroker() : m_private(new stPrivate(*this)), m_registry(&m_private->m_registry) {}

CMessageBroker::~CMessageBroker()
{
    // The handler ends first, so no delivery runs while the callbacks go.
    m_private->m_threads.Stop();
    UnregisterAllCallbacks();
    delete m_private;
}

IMessageCallback* CMessageBroker::RegisterCallback(long long type, IMessageCallback* callback)
{
    // The callback knows the broker before a sender can find it.
    CRegistryHold hold(m_registryLock, Synchronization::enmLockExclusive);
    callback->RegisterMessageBroker(this);
    stMessageCallbackInfo info;
    info.m_callback = callback;
    info.m_type = type;
    m_registry->emplace(std::move(info));
    return callback;
}

// Lock order: the registry lock, then the queue mutex (a send queues entries while it holds the
// registry lock shared). Every queued entry holds one running count of its callback, so a
// callback is deleted only after its last entry has been dropped or handled.
void CMessageBroker::UnregisterCallback(const IMessageCallback* callback)
{
    {
        CRegistryHold hold(m_registryLock, Synchronization::enmLockExclusive);
        if (!m_registry->contains(callback))
        {
            // Not registered: a failed check; the pointer is not touched further.
            m_registry->erase(callback);
            return;
        }
        m_registry->erase(callback);
        CMutexLockGuard guard(m_private->m_queueLock);
        for (auto it = m_private->m_queue.begin(); it != m_private->m_queue.end();)
        {
            if (it->m_callback == callback)
            {
                if (it->m_data)
                    it->m_data->ReleaseReference();
                it->ChangeRunningCounter(false);
                it = m_private->m_queue.erase(it);
            }
            else
                ++it;
        }
    }
    callback->DeleteWhenPossible();
}

void CMessageBroker::UnregisterAllCallbacks()
{
    CRegistryHold hold(m_registryLock, Synchronization::enmLockExclusive);
    {
        CMutexLockGuard guard(m_private->m_queueLock);
        for (stMessageBrokerEvent& entry : m_private->m_queue)
        {
            if (entry.m_data)
                entry.m_data->ReleaseReference();
            entry.ChangeRunningCounter(false);
        }
        m_private->m_queue.clear();
    }
    for (const auto& registration : m_registry->GetByCallback())
        registration.second.m_callback->DeleteWhenPossible();
    m_registry->clear();
}

std::uint64_t CMessageBroker::SendEvent(IEventData* data)
{
    const std::int32_t mode = data->GetDeliveryMode();
    if (mode == enmDeliveryAsynchronous && m_private->m_pendingStart.load() != 0)
        CheckAndRunDelayedAsynchronousThreadsStart();

    // Callbacks called after the lock is released are kept alive through their running counter,
    // so a concurrent unregister defers their deletion until the call has returned.
    std::vector<IMessageCallback*> deferred;
    std::uint64_t count = 0;
    auto releaseFrom = [&deferred](size_t first) {
        for (size_t i = first; i < deferred.size(); ++i)
            deferred[i]->ChangeRunningCounter(false);
    };
    {
        CRegistryHold hold(m_registryLock, Synchronization::enmLockShared);
        count = m_registry->CountType(data->GetEventType());
        if (data->GetReferenceCount() + count == 0)
        {
            hold.Release();
            delete data;
            return 0;
        }
        data->AddReferences(count);
        try
        {
            auto range = m_registry->GetByType(data->GetEventType());
            for (auto it = range.first; it != range.second; ++it)
            {
                IMessageCallback* callback = it->second.m_callback;
                const EventCallbackType type = callback->GetCallbackType();
                if ((type == Message || type == Demand) && mode == enmDeliveryAsynchronous)
                    callback->onEventAsynchronous(data);
                else
                {
                    callback->ChangeRunningCounter(true);
                    deferred.push_back(callback);
                }
            }
        }
        catch (...)
        {
            hold.Release();
            releaseFrom(0);
            throw;
        }
    }
    for (size_t i = 0; i < deferred.size(); ++i)
    {
        try
        {
            if (mode != enmDeliverySynchronous)
                deferred[i]->onEventAsynchronous(data);
            else
                deferred[i]->onEventSynchronous(data);
        }
        catch (...)
        {
            releaseFrom(i);
            throw;
        }
        deferred[i]->ChangeRunningCounter(false);
    }
    return count;
}

void CMessageBroker::NotifyAsynchronousEvent(const IMessageCallback* callback, IEventData* data)
{
    CMutexLockGuard guard(m_private->m_queueLock);
    stMessageBrokerEvent entry;
    entry.m_callback = const_cast<IMessageCallback*>(callback);
    entry.m_data = data;
    entry.ChangeRunningCounter(true); // the entry's hold on its callback
    m_private->m_queue.push_back(entry);
    m_private->m_queueSignal.SetEvent();
}

void CMessageBroker::NotifyDemandReply(IDemandEventPure* demand)
{
    CMutexLockGuard guard(m_private->m_queueLock);
    stMessageBrokerEvent entry;
    entry.m_demand = demand;
    m_private->m_queue.push_back(entry);
    m_private->m_queueSignal.SetEvent();
}

stMessageBrokerEvent CMessageBroker::WaitForEvent(unsigned long milliseconds)
{
    for (;;)
    {
        {
            CMutexLockGuard guard(m_private->m_queueLock);
            if (!m_private->m_queue.empty())
            {
                stMessageBrokerEvent entry = m_private->m_queue.front();
                m_private->m_queue.pop_front();
                ++m_private->m_running;
                return entry; // keeps the hold it took when it was queued
            }
        }
        if (!m_private->m_queueSignal.WaitAndResetEvent(milliseconds))
            return stMessageBrokerEvent();
    }
}

bool CMessageBroker::ProceedEvent(const stMessageBrokerEvent& entry)
{
    if (entry.IsEmpty())
        return false;
    try
    {
        if (entry.m_callback)
            entry.m_callback->onProceedEvent(entry.m_data);
        else
            entry.m_demand->onDemandReply();
    }
    catch (...)
    {
        --m_private->m_running;
        entry.ChangeRunningCounter(false);
        throw;
    }
    --m_private->m_running;
    entry.ChangeRunningCounter(false);
    return true;
}

bool CMessageBroker::WaitAndProceedOneEvent(unsigned long milliseconds)
{
    return ProceedEvent(WaitForEvent(milliseconds));
}

size_t CMessageBroker::GetQueueSize()
{
    CMutexLockGuard guard(m_private->m_queueLock);
    return m_private->m_queue.size();
}

void CMessageBroker::WaitUntilEventsAvailable()
{
    while (GetQueueSize() != 0 || m_private->m_running.load() != 0)
        CTimeHelper::Sleep(100);
}

void CMessageBroker::StartAsynchronouHandler(unsigned long count)
{
    if (count == 0)
        m_private->m_threads.StartInCurrentThread();
    else if (count == 1)
        m_private->m_threads.StartOneThread();
    else
        m_private->m_threads.StartThreads(count);
}

void CMessageBroker::RestartAsynchronouHandler(unsigned long count)
{
    m_private->m_threads.Stop();
    StartAsynchronouHandler(count);
}

void CMessageBroker::StopAsynchronousHandler()
{
    m_private->m_threads.Stop();
}

void CMessageBroker::StartDelayedAsynchronousHandler(unsigned long count)
{
    m_private->m_pendingStart = count;
}

void CMessageBroker::CheckAndRunDelayedAsynchronousThreadsStart()
{
    if (m_private->m_pendingStart.load() == 0)
        return;
    CMutexLockGuard guard(m_private->m_startLock);
    const unsigned long count = m_private->m_pendingStart.load();
    if (count == 0)
        return;
    if (count == 1)
        m_private->m_threads.StartOneThread();
    else
        m_private->m_threads.StartThreads(count);
    m_private->m_pendingStart = 0;
}

bool CMessageBroker::IsAsynchronousHandlerRunning() const
{
    return m_private->m_threads.IsRunning();
}

void CMessageBroker::DebugShowData()
{
    CRegistryHold hold(m_registryLock, Synchronization::enmLockShared);
    if (!IsChannelActive(MessageCenter::g_channelMessage))
        return;
    VK_TRACE(MessageCenter::g_channelMessage, "Message types: \n");
    for (const auto& type : m_private->m_messageTypes)
        VK_TRACE(MessageCenter::g_channelMessage, "%s - %d\n", type.first, type.second);
}

void CMessageBroker::DebugListAllRegisteredCallbacks()
{
    CRegistryHold hold(m_registryLock, Synchronization::enmLockExclusive);
    if (m_registry->GetByCallback().empty() || !IsChannelActive(MessageCenter::g_channelMessage))
        return;
    VK_TRACE(MessageCenter::g_channelMessage, "\n#WARNING: MessageBroker contains following callbacks: \n");
    for (const auto& registration : m_registry->GetByCallback())
        VK_TRACE(MessageCenter::g_channelMessage, "%s - %s(%d)\n",
                 CallbackTypeName(registration.second.m_callback->GetCallbackType()), "not available in release",
                 registration.second.m_type);
}

} // namespace MessageBroker
} // namespace Velkor

#pragma once

#include "vkCore/vkDebug/noCopy.h"

#include <atomic>
#include <cstdint>
#include <typeinfo>

namespace Velkor
{
namespace MessageBroker
{

// The kind of a callback (the names the debug listing prints).
enum EventCallbackType : std::int32_t
{
    Message = 0,
    Request = 1,
    Demand = 2,
};

// Delivery modes of an event.
enum EnmDeliveryMode : std::int32_t
{
    enmDeliverySynchronous = 0,
    enmDeliveryAsynchronous = 1,
};

// One event: created by the sender, reference-counted, deleted through its virtual destructor
// when the last reference is released. Every delivery holds one reference; the callback that
// handled a delivery releases it.
class IEventData
{
public:
    IEventData(std::int64_t eventType, std::int32_t mode) : m_mode(mode), m_eventType(eventType) {}
    virtual ~IEventData() = default;
    VK_NO_COPY(IEventData);

    std::int32_t GetDeliveryMode() const { return m_mode; }
    std::int64_t GetEventType() const { return m_eventType; }
    std::uint64_t GetReferenceCount() const { return m_references.load(); }

    void AddReferences(std::uint64_t count) { m_references += count; }
    // Deletes the data when the count was 1 or 0 before the decrement.
    void ReleaseReference()
    {
        const std::uint64_t before = m_references.fetch_sub(1);
        if (before <= 1)
            delete this;
    }

private:
    std::int32_t m_mode;
    std::int64_t m_eventType;
    std::atomic<std::uint64_t> m_references{0};
};

// A demand reply, handled on the handler threads like an event delivery.
class IDemandEventPure
{
public:
    virtual ~IDemandEventPure() = default;
    virtual void onDemandReply() = 0;
};

class IMessageCallback;

namespace Private
{
// Through this interface callbacks hand work back to the broker.
class IMessageBrokerPrivate
{
public:
    virtual ~IMessageBrokerPrivate() = default;
    virtual void NotifyAsynchronousEvent(const IMessageCallback* callback, IEventData* data) = 0;
    virtual void NotifyDemandReply(IDemandEventPure* demand) = 0;
};
} // namespace Private

// A registered receiver of one event type.
class IMessageCallback
{
public:
    virtual ~IMessageCallback() = default;
    virtual void onEventSynchronous(IEventData* data) = 0;
    virtual void onEventAsynchronous(IEventData* data) = 0;
    virtual void onProceedEvent(IEventData* data) = 0;
    virtual EventCallbackType GetCallbackType() = 0;
    virtual void RegisterMessageBroker(Private::IMessageBrokerPrivate* broker) = 0;
    virtual void ChangeRunningCounter(bool increment) const = 0;
    virtual std::uint64_t GetRunningCount() const = 0;
    virtual void DeleteWhenPossible() const = 0;
};

// Type, running counter and deletion on request. A callback is created with new; once it is
// unregistered it deletes itself as soon as no delivery of it runs.
class CMessageCallbackBase : public IMessageCallback
{
public:
    explicit CMessageCallbackBase(EventCallbackType type) : m_type(type) {}

    EventCallbackType GetCallbackType() override { return m_type; }
    void RegisterMessageBroker(Private::IMessageBrokerPrivate* broker) override { m_broker = broker; }
    void ChangeRunningCounter(bool increment) const override;
    std::uint64_t GetRunningCount() const override { return m_state.load() & kCountMask; }
    void DeleteWhenPossible() const override;

    void ValidateTypeEquals(const std::type_info& first, const std::type_info& second) const;

protected:
    Private::IMessageBrokerPrivate* GetBroker() const { return m_broker; }

private:
    static constexpr std::uint64_t kDeleteRequested = std::uint64_t(1) << 63;
    static constexpr std::uint64_t kCountMask = kDeleteRequested - 1;

    // The running counter and the deletion-requested flag in one word: the one change that
    // leaves the count at 0 with the flag set deletes, and it is the last access of every
    // other thread.
    mutable std::atomic<std::uint64_t> m_state{0};
    EventCallbackType m_type;
    Private::IMessageBrokerPrivate* m_broker = nullptr;
};

class IMessageBroker
{
public:
    virtual ~IMessageBroker() = default;
    virtual void UnregisterCallback(const IMessageCallback* callback) = 0;
    virtual void UnregisterAllCallbacks() = 0;
    // Returns the number of callbacks found for the event's type.
    virtual std::uint64_t SendEvent(IEventData* data) = 0;
    virtual IMessageCallback* RegisterCallback(long long type, IMessageCallback* callback) = 0;
};

} // namespace MessageBroker
} // namespace Velkor

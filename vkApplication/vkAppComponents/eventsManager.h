#pragma once

// The events manager broadcasts named events to its receivers; a receiver runs the callbacks
// whose wildcard masks match the name, or, while paused, drops or holds the events.

#include "vkApplication/vkAppComponents/componentManagerBase.h"
#include "vkCore/vkString/vkString.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <list>
#include <set>

namespace AppComponents
{
class IEvent
{
public:
    virtual ~IEvent() {}
    virtual XString GetEventName() const = 0;
};

class CEvent : public IEvent
{
public:
    explicit CEvent(XString name) : m_name(name) {}
    XString GetEventName() const override { return m_name; }

private:
    XString m_name;
};

typedef boost::shared_ptr<IEvent> XEvent;

// 0 delivers, 2 holds the first event of each name, any other value drops.
enum EnmEventMode
{
    enmEventModeDeliver = 0,
    enmEventModeDrop = 1,
    enmEventModeHold = 2,
};

struct stEventCallback
{
    XString m_mask;
    boost::function<void()> m_callback;
    boost::function<void(XEvent)> m_eventCallback;
};

class IEventReceiver
{
public:
    explicit IEventReceiver(EnmEventMode mode = enmEventModeDeliver);
    virtual ~IEventReceiver();

    // Adds a record for the mask ("*" any run, "?" any one character, without regard to case).
    void AddEventCallback(XString mask, boost::function<void()> callback);
    void AddEventCallbackWithEvent(XString mask, boost::function<void(XEvent)> callback);

    // Delivers, holds or drops the event by the mode. A record added while this runs takes
    // part from the next event on.
    void NotifyEventToCallbacks(XEvent event);
    // Sets the mode; 0 replays the held events in arrival order and then forgets them.
    void SetPauseEventsHandling(EnmEventMode mode);

    EnmEventMode GetEventsHandlingMode() const { return m_mode; }
    size_t GetHeldEventsCount() const { return m_heldEvents.size(); }

private:
    std::list<stEventCallback> m_callbacks;
    EnmEventMode m_mode;
    std::list<XEvent> m_heldEvents;
    std::set<XString> m_heldNames;
};

class IEventsManager
{
public:
    virtual void RegisterEventReceiver(IEventReceiver& receiver) = 0;
    virtual void UnregisterEventReceiver(IEventReceiver& receiver) = 0;
    virtual void Notify(XString eventName) = 0;

protected:
    ~IEventsManager() = default;
};

class CEventsManager : public CComponentManagerBase, public IEventsManager
{
public:
    using CComponentManagerBase::CComponentManagerBase;

    // Appends the receiver; one registered twice receives each event twice.
    void RegisterEventReceiver(IEventReceiver& receiver) override;
    // Removes the first entry of the receiver; an unknown one is ignored.
    void UnregisterEventReceiver(IEventReceiver& receiver) override;
    // One event for the receivers registered when it begins, in order; one that a callback
    // unregistered meanwhile is skipped.
    void Notify(XString eventName) override;

    size_t GetRegisteredEventsCount() const { return m_receivers.size(); }
    bool IsEventReceiverRegistered(const IEventReceiver& receiver) const;

private:
    std::list<IEventReceiver*> m_receivers;
};
} // namespace AppComponents

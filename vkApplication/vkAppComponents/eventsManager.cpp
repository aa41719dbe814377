#include "vkApplication/vkAppComponents/eventsManager.h"

#include "vkCore/vkFileSystem/fileEnumerator/fileRules.h"

#include <algorithm>
#include <vector>

namespace AppComponents
{
IEventReceiver::IEventReceiver(EnmEventMode mode) : m_mode(mode) {}

IEventReceiver::~IEventReceiver() = default;

void IEventReceiver::AddEventCallback(XString mask, boost::function<void()> callback)
{
    stEventCallback record;
    record.m_mask = mask;
    record.m_callback = callback;
    m_callbacks.push_back(record);
}

void IEventReceiver::AddEventCallbackWithEvent(XString mask, boost::function<void(XEvent)> callback)
{
    stEventCallback record;
    record.m_mask = mask;
    record.m_eventCallback = callback;
    m_callbacks.push_back(record);
}

void IEventReceiver::NotifyEventToCallbacks(XEvent event)
{
    const XString name = event->GetEventName();
    if (m_mode == enmEventModeDeliver)
    {
        // Records are only ever appended: the first ones are those present now.
        size_t remaining = m_callbacks.size();
        for (auto it = m_callbacks.begin(); remaining > 0 && it != m_callbacks.end(); ++it, --remaining)
        {
            if (!Velkor::WildcardMatch(it->m_mask.GetString(), name.GetString()))
                continue;
            if (!it->m_callback.empty())
                it->m_callback();
            else if (!it->m_eventCallback.empty())
                it->m_eventCallback(event);
        }
    }
    else if (m_mode == enmEventModeHold)
    {
        if (m_heldNames.insert(name).second)
            m_heldEvents.push_back(event);
    }
}

void IEventReceiver::SetPauseEventsHandling(EnmEventMode mode)
{
    m_mode = mode;
    if (mode != enmEventModeDeliver)
        return;
    const std::vector<XEvent> held(m_heldEvents.begin(), m_heldEvents.end());
    for (const XEvent& event : held)
        NotifyEventToCallbacks(event);
    m_heldEvents.clear();
    m_heldNames.clear();
}

void CEventsManager::RegisterEventReceiver(IEventReceiver& receiver)
{
    m_receivers.push_back(&receiver);
}

void CEventsManager::UnregisterEventReceiver(IEventReceiver& receiver)
{
    const auto found = std::find(m_receivers.begin(), m_receivers.end(), &receiver);
    if (found != m_receivers.end())
        m_receivers.erase(found);
}

bool CEventsManager::IsEventReceiverRegistered(const IEventReceiver& receiver) const
{
    return std::find(m_receivers.begin(), m_receivers.end(), &receiver) != m_receivers.end();
}

void CEventsManager::Notify(XString eventName)
{
    const XEvent event(new CEvent(eventName));
    const std::vector<IEventReceiver*> receivers(m_receivers.begin(), m_receivers.end());
    for (IEventReceiver* receiver : receivers)
    {
        if (IsEventReceiverRegistered(*receiver))
            receiver->NotifyEventToCallbacks(event);
    }
}
} // namespace AppComponents

#include "vkCore/vkMessageBroker/messageBrokerStorage.h"

#include "vkCore/vkDebug/assertHook.h"

namespace Velkor
{
namespace MessageBroker
{

void TMessageBrokerStorage3::emplace(stMessageCallbackInfo&& info)
{
    m_byCallback.emplace(info.m_callback, info);
    m_byType.emplace(info.m_type, info);
}

void TMessageBrokerStorage3::erase(const IMessageCallback* callback)
{
    auto found = m_byCallback.find(callback);
    if (!VK_CHECK(found != m_byCallback.end(), "erase"))
        return;
    // A callback registered twice has a type entry per registration; none may
    // outlive the callback, or a later send would reach a deleted object.
    for (auto it = m_byType.begin(); it != m_byType.end();)
    {
        if (it->second.m_callback == callback)
            it = m_byType.erase(it);
        else
            ++it;
    }
    m_byCallback.erase(found);
}

void TMessageBrokerStorage3::clear()
{
    m_byCallback.clear();
    m_byType.clear();
}

} // namespace MessageBroker
} // namespace Velkor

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
    auto range = m_byType.equal_range(found->second.m_type);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second.m_callback == callback)
        {
            m_byType.erase(it);
            break;
        }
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

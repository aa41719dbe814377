#pragma once

#include "vkCore/vkMessageBroker/messageBrokerInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace Velkor
{
namespace MessageBroker
{

// A registration: the callback and its event type.
struct stMessageCallbackInfo
{
    IMessageCallback* m_callback = nullptr;
    std::int64_t m_type = 0;
};

// The registry: callback -> registration (one per callback), and type -> registrations in
// registration order.
class TMessageBrokerStorage3
{
public:
    typedef std::map<const IMessageCallback*, stMessageCallbackInfo> TByCallback;
    typedef std::multimap<std::int64_t, stMessageCallbackInfo> TByType;

    void emplace(stMessageCallbackInfo&& info);
    void erase(const IMessageCallback* callback);
    void clear();

    bool contains(const IMessageCallback* callback) const { return m_byCallback.count(callback) != 0; }
    const TByCallback& GetByCallback() const { return m_byCallback; }
    std::pair<TByType::const_iterator, TByType::const_iterator> GetByType(std::int64_t type) const
    {
        return m_byType.equal_range(type);
    }
    size_t CountType(std::int64_t type) const { return m_byType.count(type); }

private:
    TByCallback m_byCallback;
    TByType m_byType;
};

} // namespace MessageBroker
} // namespace Velkor

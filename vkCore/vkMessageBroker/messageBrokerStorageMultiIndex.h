#pragma once

// Alternative registries over one multi-index container: a unique index by callback and a
// non-unique index by type. A callback already registered is not added again; erasing an
// unknown callback does nothing.

#include "vkCore/vkMessageBroker/messageBrokerStorage.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

namespace Velkor
{
namespace MessageBroker
{

class TMessageBrokerStorageMultiIndex
{
public:
    struct ByCallback
    {
    };
    struct ByType
    {
    };
    typedef boost::multi_index::multi_index_container<
        stMessageCallbackInfo,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<boost::multi_index::tag<ByCallback>,
                                               boost::multi_index::member<stMessageCallbackInfo, IMessageCallback*,
                                                                          &stMessageCallbackInfo::m_callback>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByType>,
                boost::multi_index::member<stMessageCallbackInfo, std::int64_t, &stMessageCallbackInfo::m_type>>>>
        TContainer;

    void emplace(stMessageCallbackInfo&& info) { m_container.insert(info); }
    void erase(const IMessageCallback* callback)
    {
        m_container.get<ByCallback>().erase(const_cast<IMessageCallback*>(callback));
    }
    void clear() { m_container.clear(); }

    bool contains(const IMessageCallback* callback) const
    {
        return m_container.get<ByCallback>().count(const_cast<IMessageCallback*>(callback)) != 0;
    }
    size_t CountType(std::int64_t type) const { return m_container.get<ByType>().count(type); }
    const TContainer& GetContainer() const { return m_container; }

private:
    TContainer m_container;
};

class TMessageBrokerStorage1 : public TMessageBrokerStorageMultiIndex
{
};

class TMessageBrokerStorage2 : public TMessageBrokerStorageMultiIndex
{
};

} // namespace MessageBroker
} // namespace Velkor

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageBroker/messageBrokerStorageMultiIndex.h"

#include <gtest/gtest.h>

using namespace Velkor::MessageBroker;

namespace
{
class CSilentCallback : public CMessageCallbackBase
{
public:
    CSilentCallback() : CMessageCallbackBase(Message) {}
    void onEventSynchronous(IEventData*) override {}
    void onEventAsynchronous(IEventData*) override {}
    void onProceedEvent(IEventData*) override {}
};

stMessageCallbackInfo Info(IMessageCallback* callback, std::int64_t type)
{
    stMessageCallbackInfo info;
    info.m_callback = callback;
    info.m_type = type;
    return info;
}

template <class TStorage>
void CheckCommonOperations(const char* name, size_t typeEntriesAfterDuplicate)
{
    CSilentCallback a, b;
    TStorage storage;
    storage.emplace(Info(&a, 1));
    storage.emplace(Info(&b, 1));
    storage.emplace(Info(&a, 2)); // a second registration of a
    EXPECT_TRUE(storage.contains(&a)) << name;
    EXPECT_EQ(typeEntriesAfterDuplicate, storage.CountType(1) + storage.CountType(2)) << name;
    storage.erase(&b);
    EXPECT_FALSE(storage.contains(&b)) << name;
    storage.clear();
    EXPECT_FALSE(storage.contains(&a)) << name;
    EXPECT_EQ(0u, storage.CountType(1)) << name;
}
} // namespace

TEST(MessageBrokerStorage, Registries)
{
    CheckCommonOperations<TMessageBrokerStorage3>("storage 3", 3); // a second type entry is added
    CheckCommonOperations<TMessageBrokerStorage1>("storage 1", 2); // nothing added for a known callback
    CheckCommonOperations<TMessageBrokerStorage2>("storage 2", 2);

    CSilentCallback unknown;
    TMessageBrokerStorage1 quiet;
    quiet.erase(&unknown); // no check
    TMessageBrokerStorage3 checked;
    EXPECT_THROW(checked.erase(&unknown), Velkor::CException) << "erasing an unknown callback is a failed check";
}

TEST(MessageBrokerStorage, RegistrationsOfOneTypeKeepTheirOrder)
{
    CSilentCallback a, b, c;
    TMessageBrokerStorage3 storage;
    storage.emplace(Info(&c, 4));
    storage.emplace(Info(&a, 4));
    storage.emplace(Info(&b, 4));
    std::vector<IMessageCallback*> order;
    for (auto range = storage.GetByType(4); range.first != range.second; ++range.first)
        order.push_back(range.first->second.m_callback);
    EXPECT_EQ((std::vector<IMessageCallback*>{&c, &a, &b}), order);
    storage.erase(&a);
    order.clear();
    for (auto range = storage.GetByType(4); range.first != range.second; ++range.first)
        order.push_back(range.first->second.m_callback);
    EXPECT_EQ((std::vector<IMessageCallback*>{&c, &b}), order);
}

TEST(MessageBrokerStorage, ErasingARegisteredTwiceCallbackLeavesNoTypeEntry)
{
    CSilentCallback a, b;
    TMessageBrokerStorage3 storage;
    storage.emplace(Info(&a, 1));
    storage.emplace(Info(&b, 2));
    storage.emplace(Info(&a, 2));
    storage.emplace(Info(&a, 1));
    storage.erase(&a);
    EXPECT_FALSE(storage.contains(&a));
    EXPECT_EQ(0u, storage.CountType(1));
    ASSERT_EQ(1u, storage.CountType(2));
    EXPECT_EQ(&b, storage.GetByType(2).first->second.m_callback);
}

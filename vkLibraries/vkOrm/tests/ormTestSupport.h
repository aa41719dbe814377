/*
 * Converts library strings, lists, exceptions and channel messages into standard strings that
 * tests can compare directly. The capture connects itself to a channel when constructed and
 * disconnects when destroyed, collecting messages in between under a lock.
 */
#pragma once

// What the ORM tests share: a capture of a message channel and a string-list helper.

#include "vkCore/vkDataStructures/templateContainers/containerKit/containerKit.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkCore/vkMessageCenter/message.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace OrmTest
{
// The text pointer must not be null, because a standard string cannot be built from a null
// pointer.
inline std::string S(const XString& s)
{
    return std::string(s.GetString());
}

typedef Velkor::Containers::ListHolderEx<XString, Velkor::Containers::StaticAllocator> CStringList;

inline std::vector<std::string> Strings(const CStringList& list)
{
    std::vector<std::string> result;
    for (size_t i = 0; i < list.GetCount(); ++i)
        result.push_back(S(list.GetByPosition(i)));
    return result;
}

// The message of the exception a statement throws; "" when it throws none.
template <class F>
std::string ThrownMessage(F&& f)
{
    // Only exceptions derived from the library's base class are caught; any other type passes
    // through to the test. An exception with an empty message gives the same result as no
    // exception.
    try
    {
        f();
    }
    catch (const Velkor::CException& e)
    {
        return S(e.GetMessage());
    }
    return "";
}

// Records the texts (and categories) of a channel's messages while it lives.
class CChannelCapture : public Velkor::MessageCenter::IMessageOutput
{
public:
    // The channel is not owned and must outlive the capture, since the destructor uses it again to
    // disconnect.
    explicit CChannelCapture(Velkor::MessageCenter::IMessageChannel* channel) : IMessageOutput(true), m_channel(channel)
    {
        m_channel->CreatePipe(*this);
    }
    ~CChannelCapture() override { m_channel->DestroyPipe(*this); }

    // Without a category, all texts are returned in order of arrival. The result is a copy, so it
    // stays valid after Clear or further messages.
    std::vector<std::string> Texts(const char* category = nullptr) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<std::string> result;
        for (const auto& m : m_messages)
            if (!category || m.first == category)
                result.push_back(m.second);
        return result;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_messages.clear();
    }

protected:
    void onWriteMessage(const Velkor::MessageCenter::IMessage& message,
                        const Velkor::MessageCenter::IMessageChannel&) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_messages.emplace_back(S(message.GetCategory()), S(message.GetText()));
    }

private:
    Velkor::MessageCenter::IMessageChannel* m_channel;
    // Mutable so that the const Texts can lock it too.
    mutable std::mutex m_lock;
    std::vector<std::pair<std::string, std::string>> m_messages;
};
} // namespace OrmTest
